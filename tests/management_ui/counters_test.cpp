// The money and gem counters follow their values.
#include "management/company.h"
#include "management_ui/balance_text.h"
#include "management_ui/balance_view.h"
#include "management_ui/gem_view.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Filled by the scene's builder, a plain function without access to the fixture, so that tests can
// change the balance.
Ref<Company> ovela;

void BuildCounters() {
    auto& company = GameObject::Create("Ovela").AddComponent<Company>();
    company.companyName = "Ovela";
    company.startingBankBal = 2000;
    ovela = company;

    GameObject& money = GameObject::Create("Money");
    auto& counter = money.AddComponent<BalanceText>();
    counter.txt = money.AddComponent<Text>();
    counter.company = company;
    // The view is handed only its company; the slider it drives is this one on the same object.
    money.AddComponent<Slider>();
    money.AddComponent<GameView::BalanceView>().company = company;

    // Two counters, to show that one raise of the shared event reaches both.
    for (const char* name : {"Gems", "ShopGems"}) {
        GameObject& gems = GameObject::Create(name);
        gems.AddComponent<Text>();
        gems.AddComponent<GameView::GemView>();
    }
}

void BuildOrphanCounter() {
    GameObject& money = GameObject::Create("Money");
    // The company is left unset on purpose, which is the case the warning test needs.
    money.AddComponent<BalanceText>().txt = money.AddComponent<Text>();
}

struct CountersTest : ::testing::Test {
    void SetUp() override {
        // Stored before the scene loads, because the counters read the store when they start and
        // then not again until told.
        engine.prefs().SetInt("Gems", 40);
        ASSERT_TRUE(engine.LoadScene("Counters"));
        engine.Frames(1);
    }
    static std::string TextOf(const char* name) {
        return GameObject::Find(name)->GetComponent<Text>()->text;
    }

    TestEngine engine{{{"Counters", &BuildCounters}, {"Orphan", &BuildOrphanCounter}}};
};

TEST_F(CountersTest, TheMoneyCounterFollowsEveryChangeOfTheBalance) {
    EXPECT_EQ(TextOf("Money"), "2000");
    // 2000 - 2500 = -500, then + 1500 = 1000. No frame runs in between: the text changes within
    // the call itself.
    ovela->TakeLoss(2500);
    EXPECT_EQ(TextOf("Money"), "-500") << "a debt shows with its sign";
    ovela->TakeProfit(1500);
    EXPECT_EQ(TextOf("Money"), "1000");
}

TEST_F(CountersTest, EveryGemCounterReadsTheStoreWhenTold) {
    EXPECT_EQ(TextOf("Gems"), "40");
    engine.prefs().SetInt("Gems", 15);
    EXPECT_EQ(TextOf("Gems"), "40") << "the store is not watched";
    GameView::GemView::updateView.Raise();
    EXPECT_EQ(TextOf("Gems"), "15");
    EXPECT_EQ(TextOf("ShopGems"), "15");
}

TEST_F(CountersTest, AGemCounterThatIsGoneStopsListening) {
    // The event is static and shared by all gem counters, so the test compares with the count
    // before, not with a fixed number.
    const int before = GameView::GemView::updateView.listenerCount();
    Destroy(*GameObject::Find("ShopGems"));
    // Destroy takes effect with the frame, and only then is the listener gone.
    engine.Frames(1);
    EXPECT_EQ(GameView::GemView::updateView.listenerCount(), before - 1);
    engine.prefs().SetInt("Gems", 9);
    GameView::GemView::updateView.Raise();
    EXPECT_EQ(TextOf("Gems"), "9");
}

TEST_F(CountersTest, TheBalanceBarSpansEveryPositiveBalance) {
    auto* bar = GameObject::Find("Money")->GetComponent<GameView::BalanceView>();
    // The largest int, 2147483647, has no exact float; the nearest one is 2147483648, which is 2
    // to the power 31.
    EXPECT_EQ(bar->slider->maxValue(), 2147483648.0f);
    // Calls the handler directly, so the company's own balance stays at 2000.
    bar->OnBalanceChanged(1234);
    EXPECT_EQ(bar->Balance, 1234);
}

TEST(BalanceTextAlone, ACounterWithoutACompanyWarnsAndStaysBlank) {
    TestEngine engine{{{"Orphan", &BuildOrphanCounter}}};
    // Starts capturing before the load, so a warning given while the scene is set up is counted
    // too.
    LogCapture log;
    ASSERT_TRUE(engine.LoadScene("Orphan"));
    engine.Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(GameObject::Find("Money")->GetComponent<Text>()->text, "");
}

}  // namespace
