/*
 * Checks how company balances, the rival's product stock and the mission ledger travel between the
 * preference store, a scene load and the live objects. Stored values and ledger entries are seeded
 * before LoadMap, because loading is what reads the store and books pending entries; the
 * expectations then compare the live company with what was written back. The companies are reached
 * through MngmntGameHandler::instance, so a map must be loaded first. The ledger is static and
 * outlives a test, while the engine and its store belong to the fixture object.
 */
#include "management/company.h"

#include "management/land.h"
#include "management/mngmnt_game_handler.h"
#include "management/ocean.h"
#include "management/zov.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "progress/in_field_profit_loss.h"
#include "tests/support/quiet_ledger.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int kOvelaStart = 2000;
constexpr int kZovStart = 20000;
constexpr int kProductsPerWhale = 10;

// Runs again on each load of the scene, so a reload yields new companies that can only know
// earlier results through the store or the ledger. The object names matter too, since tests look
// objects up by them.
void BuildMap() {
    auto& ovela = GameObject::Create("Ovela").AddComponent<Company>();
    ovela.companyName = "Ovela";
    ovela.startingBankBal = kOvelaStart;

    auto& zov = GameObject::Create("ZOV").AddComponent<ZOV>();
    zov.companyName = "ZOV";
    zov.startingBankBal = kZovStart;
    zov.ProductsPerWhale = kProductsPerWhale;

    auto& handler = GameObject::Create("MngmntGameHandler").AddComponent<MngmntGameHandler>();
    handler.Ovela = ovela;
    handler.zov = zov;

    GameObject::Create("Land A").AddComponent<Land>();
    GameObject::Create("Land B").AddComponent<Land>();
    GameObject::Create("Ocean A").AddComponent<Ocean>();
}

// Has no handler in it, which lets a test see what becomes of the static instance once the map's
// scene is gone.
void BuildElsewhere() { GameObject::Create("Something else"); }

// GoogleTest builds a new fixture per test, giving each one its own engine and store. The static
// ledger needs the explicit reset, or amounts recorded by one test would be booked by the next.
struct CompanyTest : ::testing::Test {
    void SetUp() override { ResetMissionLedger(); }

    // A failed ASSERT here returns from LoadMap only; the calling test carries on.
    void LoadMap() { ASSERT_TRUE(engine.LoadScene("ManagmentPanel")); }
    // Looked up afresh on each call. A Company reference kept across a reload would point at an
    // object of the old scene.
    Company& ovela() { return *MngmntGameHandler::instance->Ovela; }
    ZOV& zov() { return *MngmntGameHandler::instance->zov; }

    TestEngine engine{{{"ManagmentPanel", &BuildMap}, {"Elsewhere", &BuildElsewhere}}};
    // Must stay declared after engine: members are initialised in declaration order and this
    // reference is taken from it.
    Prefs& store = engine.prefs();
};

TEST_F(CompanyTest, AFreshStoreStartsBothAtTheirStartingBalance) {
    LoadMap();
    EXPECT_EQ(ovela().bankBalance(), kOvelaStart);
    EXPECT_EQ(zov().bankBalance(), kZovStart);
    EXPECT_EQ(store.FindInt("Ovela"), kOvelaStart);
    EXPECT_EQ(store.FindInt("ZOV"), kZovStart);
}

TEST_F(CompanyTest, AStoredBalanceIsLoadedUnderTheCompanyName) {
    store.SetInt("Ovela", 1234);
    store.SetInt("ZOV", -50);
    LoadMap();
    EXPECT_EQ(ovela().bankBalance(), 1234);
    EXPECT_EQ(zov().bankBalance(), -50);
}

// The expected figures fit 50 lost per whale lost (3 x 50 = 150) against a profit of 4, so Ovela
// ends at 2000 - 150 + 4 = 1854, while the damage of 10 is charged to ZOV.
TEST_F(CompanyTest, TheLedgerIsAppliedOnceAndCleared) {
    InFieldProfitLoss::RecordMissionResult(/*damage=*/10, /*treated=*/2, /*lost=*/3);
    LoadMap();
    EXPECT_EQ(ovela().bankBalance(), kOvelaStart - 150 + 4);
    EXPECT_EQ(zov().bankBalance(), kZovStart - 10);
    for (const char* company : {"Ovela", "ZOV"}) {
        EXPECT_EQ(InFieldProfitLoss::GetLoss(company), 0) << company;
        EXPECT_EQ(InFieldProfitLoss::GetProfit(company), 0) << company;
    }

    // With the ledger cleared, the second load has only the stored balance to go by. Booking the
    // entries again would give 1708 for Ovela and 19980 for ZOV.
    SceneManager::LoadScene("ManagmentPanel");
    engine.Frames(1);
    EXPECT_EQ(ovela().bankBalance(), kOvelaStart - 150 + 4);
    EXPECT_EQ(zov().bankBalance(), kZovStart - 10);
    EXPECT_EQ(store.FindInt("Ovela"), kOvelaStart - 150 + 4);
}

TEST_F(CompanyTest, ALedgerBookedBeforeAQuitIsAppliedOnceAfterTheRelaunch) {
    InFieldProfitLoss::RecordMissionResult(/*damage=*/120, /*treated=*/2, /*lost=*/1);
    // Restart leaves static variables of the test process alone, so the ledger map is emptied by
    // hand. The amounts can then only come from the store: 2000 - 50 + 26 = 1976 for Ovela and
    // 20000 - 120 = 19880 for ZOV.
    engine.Restart(60.0);
    InFieldProfitLoss::companyPLInField.clear();  // what a new process starts with
    LoadMap();
    EXPECT_EQ(ovela().bankBalance(), kOvelaStart - 50 + 26);
    EXPECT_EQ(zov().bankBalance(), kZovStart - 120);

    engine.Restart(60.0);
    InFieldProfitLoss::companyPLInField.clear();
    LoadMap();
    EXPECT_EQ(ovela().bankBalance(), kOvelaStart - 50 + 26)
        << "applied entries are cleared in the store too";
    EXPECT_EQ(zov().bankBalance(), kZovStart - 120);
}

// Loss and profit are both booked and nothing is clamped at zero: 100 - 250 + 30 = -120, and the
// negative value is stored as it is.
TEST_F(CompanyTest, ALedgerLossLargerThanTheBalanceLeavesItNegative) {
    store.SetInt("Ovela", 100);
    InFieldProfitLoss::SetLoss("Ovela", 250);
    InFieldProfitLoss::SetProfit("Ovela", 30);
    LoadMap();
    EXPECT_EQ(ovela().bankBalance(), -120);
    EXPECT_EQ(store.FindInt("Ovela"), -120);
}

// A zero amount takes the same path as any other: it is traced, raises BalanceUpdated once and
// writes the balance. The member pointers let one loop put both methods through the same checks.
TEST_F(CompanyTest, ZeroAmountsStillTraceRaiseAndStore) {
    LoadMap();
    const struct {
        const char* trace;
        void (Company::*take)(std::uint32_t);
    } cases[] = {{"Ovela takes 0 loss", &Company::TakeLoss},
                 {"Ovela takes 0 profit", &Company::TakeProfit}};
    for (const auto& c : cases) {
        int raised = 0;
        const EventToken token = ovela().BalanceUpdated.AddListener([&raised] { ++raised; });
        store.SetInt("Ovela", 999);  // stale, so the write shows
        LogCapture log;
        (ovela().*c.take)(0);
        EXPECT_TRUE(log.Contains(LogLevel::Debug, c.trace)) << c.trace;
        EXPECT_EQ(raised, 1) << c.trace;
        EXPECT_EQ(store.FindInt("Ovela"), kOvelaStart) << c.trace;
        // The listener captures this pass's local counter by reference, so it has to be removed
        // before the counter goes out of scope; otherwise the next case would call into a dead
        // variable.
        ovela().BalanceUpdated.RemoveListener(token);
    }
}

// Balances behave as 32-bit two's complement numbers, with the amount taken as unsigned. For the
// last case, -7 - 3000000000 = -3000000007, and adding 2^32 = 4294967296 gives 1294967289.
TEST_F(CompanyTest, BalanceArithmeticWrapsAt32Bits) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        std::int32_t start;
        bool loss;
        std::uint32_t amount;
        std::int32_t expected;
    } cases[] = {
        {kMin + 5, true, 10, kMax - 4},  // below the smallest balance
        {kMax - 1, false, 5, kMin + 3},  // past the largest
        {0, true, 4294967295u, 1},       // 0 minus the largest loss wraps to 1
        {100, false, 4294967196u, 0},    // 2^32 - 100
        {-7, true, 3000000000u, 1294967289},
    };
    for (const auto& c : cases) {
        // The start value goes into the store before the load, which reads it. Reloading per case
        // keeps one case's wrapped balance out of the next.
        store.SetInt("Ovela", c.start);
        LoadMap();
        if (c.loss) {
            ovela().TakeLoss(c.amount);
        } else {
            ovela().TakeProfit(c.amount);
        }
        EXPECT_EQ(ovela().bankBalance(), c.expected)
            << c.start << (c.loss ? " - " : " + ") << c.amount;
        EXPECT_EQ(store.FindInt("Ovela"), c.expected);
    }
}

// The expected stock is the stored value, or 100 when the key is absent, plus ten products per
// hunted whale: 100 + 3 x 10 = 130 and 250 + 2 x 10 = 270.
TEST_F(CompanyTest, TheRivalsStockStartsFromTheStoreNotTheFieldDefault) {
    const struct {
        int stored;  // -1: nothing stored
        int hunted;
        int expected;
    } cases[] = {{-1, 0, 100}, {250, 0, 250}, {-1, 3, 130}, {250, 2, 270}};
    for (const auto& c : cases) {
        // Wiped before seeding, or the stock written by the previous case would be loaded in the
        // cases that store nothing.
        store.DeleteAll();
        if (c.stored >= 0) store.SetInt("WhaleReserves", c.stored);
        InFieldProfitLoss::SetWhalesHunted(c.hunted);
        LoadMap();
        EXPECT_EQ(zov().WhaleReserves(), c.expected) << c.stored << " + " << c.hunted;
        EXPECT_EQ(store.FindInt("WhaleReserves"), c.expected);
    }
}

// The first load turns 3 whales into 30 products and zeroes the count; later loads start from the
// stored 130. A count left standing would make the second load show 160.
TEST_F(CompanyTest, HuntedWhalesAreBookedOnceOverThreeLoads) {
    InFieldProfitLoss::SetWhalesHunted(3);
    for (int load = 0; load < 3; ++load) {
        LoadMap();
        EXPECT_EQ(zov().WhaleReserves(), 130) << "load " << load + 1;
        EXPECT_EQ(InFieldProfitLoss::GetWhalesHunted(), 0) << "load " << load + 1;
    }
}

TEST_F(CompanyTest, IncreasingTheStockAddsWhalesTimesProductsAndStores) {
    LoadMap();
    // Capturing starts after the load, so only the two debug lines of the increase itself are
    // counted.
    LogCapture log;
    zov().IncreaseProductReserves(5);
    EXPECT_EQ(zov().WhaleReserves(), 150);
    EXPECT_EQ(store.FindInt("WhaleReserves"), 150);
    EXPECT_EQ(log.Count(LogLevel::Debug), 2);
}

TEST_F(CompanyTest, RegistersKeepTheOrderOfRegistration) {
    LoadMap();
    Land& a = *GameObject::Find("Land A")->GetComponent<Land>();
    Land& b = *GameObject::Find("Land B")->GetComponent<Land>();
    Ocean& ocean = *GameObject::Find("Ocean A")->GetComponent<Ocean>();
    // Registered as B then A, the reverse of their creation, so that a register sorted by name or
    // by creation order would fail.
    zov().RegisterMarket(b);
    zov().RegisterMarket(a);
    zov().RegisterWhalingSpot(ocean);

    ASSERT_EQ(zov().Branches().size(), 2u);
    EXPECT_EQ(zov().Branches()[0], &b);
    EXPECT_EQ(zov().Branches()[1], &a);
    ASSERT_EQ(zov().WhalingZones().size(), 1u);
    EXPECT_EQ(zov().WhalingZones()[0], &ocean);
    EXPECT_TRUE(ovela().Branches().empty());

    // A reload rebuilds the registers from scratch.
    SceneManager::LoadScene("ManagmentPanel");
    engine.Frames(1);
    EXPECT_TRUE(zov().Branches().empty());
    EXPECT_TRUE(zov().WhalingZones().empty());
}

TEST_F(CompanyTest, TheHandlerIsPublishedWithItsSceneAndGoesWithIt) {
    LoadMap();
    ASSERT_TRUE(MngmntGameHandler::instance);
    EXPECT_EQ(MngmntGameHandler::instance->Ovela,
              GameObject::Find("Ovela")->GetComponent<Company>());
    EXPECT_EQ(MngmntGameHandler::instance->zov, GameObject::Find("ZOV")->GetComponent<ZOV>());
    // A Ref tests false once its object is destroyed, yet its id can still be read. That is how
    // the old handler is told from the one the reload published.
    const Ref<MngmntGameHandler> first = MngmntGameHandler::instance;

    SceneManager::LoadScene("ManagmentPanel");
    engine.Frames(1);
    ASSERT_TRUE(MngmntGameHandler::instance);
    EXPECT_FALSE(first);
    EXPECT_NE(MngmntGameHandler::instance.id(), first.id());

    SceneManager::LoadScene("Elsewhere");
    engine.Frames(1);
    EXPECT_FALSE(MngmntGameHandler::instance);
}

}  // namespace
