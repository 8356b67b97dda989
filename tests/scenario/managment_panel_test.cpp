// The authored management map, played the way a player meets it: first launch,
// a mission's results coming back, quitting and relaunching.
#include "content/build_list.h"
#include "content/forced_language.h"
#include "engine/store/sqlite_prefs.h"
#include "management/mngmnt_game_handler.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "progress/in_field_profit_loss.h"
#include "tests/support/quiet_ledger.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

struct ManagmentPanelTest : ::testing::Test {
    void SetUp() override {
        ResetMissionLedger();
        for (const TemplateEntry& entry : GameTemplates())
            Resources::Register(entry.name, entry.build);
        ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
        engine.Frames();
    }

    TestEngine engine{GameBuildList()};
};

TEST_F(ManagmentPanelTest, AFirstLaunchSeedsTheStoreAndStoresBothBalances) {
    Prefs& store = engine.prefs();
    EXPECT_EQ(store.GetInt("Gems"), 1000);
    for (const char* gun : {"Main Cannon", "Side Cannons", "Rear Cannons"})
        EXPECT_EQ(store.GetInt(gun), 1) << gun;
    EXPECT_FALSE(store.HasKey("Missile"));
    ASSERT_TRUE(MngmntGameHandler::instance);
    const int ovela = MngmntGameHandler::instance->Ovela->bankBalance();
    const int zov = MngmntGameHandler::instance->zov->bankBalance();
    EXPECT_GT(ovela, 0);
    EXPECT_GT(zov, ovela) << "the rival starts richer than the player";
    EXPECT_EQ(store.GetInt("Ovela"), ovela);
    EXPECT_EQ(store.GetInt("ZOV"), zov);
    // The first frame's settlement already sold some of the first 100 units.
    EXPECT_EQ(store.GetInt("WhaleReserves"), MngmntGameHandler::instance->zov->WhaleReserves());
}

TEST_F(ManagmentPanelTest, AMissionIsBookedOnceAndSurvivesARelaunch) {
    const int ovelaBefore = engine.prefs().GetInt("Ovela");
    const int zovBefore = engine.prefs().GetInt("ZOV");
    // Back from a mission: 3 whales lost, 2 treated, 10 damage dealt to the rival.
    InFieldProfitLoss::RecordMissionResult(10, 2, 3);
    engine.LoadScene("ManagmentPanel");
    EXPECT_EQ(MngmntGameHandler::instance->Ovela->bankBalance(), ovelaBefore - 150 + 4);
    EXPECT_EQ(MngmntGameHandler::instance->zov->bankBalance(), zovBefore - 10);

    // Checked as the relaunched map loads: its first frame lets the rival's timers act.
    engine.Restart(3600.0);
    ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
    EXPECT_EQ(MngmntGameHandler::instance->Ovela->bankBalance(), ovelaBefore - 146);
    EXPECT_EQ(MngmntGameHandler::instance->zov->bankBalance(), zovBefore - 10);
}

TEST_F(ManagmentPanelTest, APlayerWhoSpentEveryGemIsNotSeededAgain) {
    engine.prefs().SetInt("Gems", 0);
    engine.Restart();
    engine.LoadScene("ManagmentPanel");
    engine.Frames();
    EXPECT_EQ(engine.prefs().GetInt("Gems"), 0);
}

}  // namespace

// Whether the map tells the player that nothing of this session will be kept.
TEST(SaveRefusedNoticeTest, ShowsOnlyOverAStoreStandingInForARefusedSave) {
    for (const bool refused : {false, true}) {
        TestEngine engine{GameBuildList(), refused ? MakeStandInPrefs() : MakeMemoryPrefs()};
        for (const TemplateEntry& entry : GameTemplates())
            Resources::Register(entry.name, entry.build);
        ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
        engine.Frames();
        // Find sees active objects only: a hidden notice is not found.
        const GameObject* notice = GameObject::Find("SaveRefusedNotice");
        EXPECT_EQ(notice != nullptr && notice->activeInHierarchy(), refused) << refused;
    }
}

// A save whose last good copy took its place: the notice says so, from when,
// and where the damaged file went, and its button plays on.
TEST(SaveRefusedNoticeTest, TellsOfARestoredCopyWithItsTimeAndTheKeptFile) {
    ScratchFolder folder("ovela-notice");
    const std::filesystem::path file = folder.path() / "progress.sqlite";
    OpenPrefsFile(file)->SetInt("Gems", 1000);
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
    auto prefs = OpenPrefsFile(file);
    ASSERT_NE(prefs->restoredSave(), nullptr);
    const Prefs::RestoredSave restored = *prefs->restoredSave();
    TestEngine engine{GameBuildList(), std::move(prefs)};
    for (const TemplateEntry& entry : GameTemplates()) Resources::Register(entry.name, entry.build);
    LoadLanguageForDirectStart("ManagmentPanel");
    ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
    engine.Frames();
    const GameObject* notice = GameObject::Find("SaveRefusedNotice");
    ASSERT_TRUE(notice != nullptr && notice->activeInHierarchy());
    const GameObject* body = GameObject::Find("SaveRefusedNoticeBody");
    ASSERT_NE(body, nullptr);
    const std::string text = body->GetComponent<Text>()->text;
    EXPECT_NE(text.find(restored.copyMadeAt), std::string::npos) << text;
    EXPECT_NE(text.find(std::filesystem::path(restored.damagedKeptAs).filename().string()),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
}

namespace {

// A store read from a save the disk has no room to write, as SqlitePrefs is
// then: reads and writes go to memory, and it says why nothing is written.
class WaitingForRoomPrefs final : public Prefs {
public:
    explicit WaitingForRoomPrefs(NoRoom shortage) : shortage_(shortage) {}

    void SetInt(std::string_view key, std::int32_t value) override { rows_->SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        rows_->SetString(key, value);
    }
    std::optional<std::int32_t> FindInt(std::string_view key) const override {
        return rows_->FindInt(key);
    }
    std::optional<std::string> FindString(std::string_view key) const override {
        return rows_->FindString(key);
    }
    bool HasKey(std::string_view key) const override { return rows_->HasKey(key); }
    void DeleteAll() override { rows_->DeleteAll(); }
    std::vector<Entry> Entries() const override { return rows_->Entries(); }
    std::optional<NoRoom> waitingForRoom() const override { return shortage_; }

protected:
    void BeginTransaction() override {}
    bool CommitTransaction() override { return true; }
    void RollBackTransaction() override {}

private:
    std::unique_ptr<Prefs> rows_ = MakeMemoryPrefs();
    NoRoom shortage_;
};

}  // namespace

// A save that cannot be written for want of room: the notice names the cause
// and says that play is kept until there is room, and its button plays on.
TEST(SaveRefusedNoticeTest, TellsOfASaveWaitingForRoomAndWhy) {
    const struct {
        Prefs::NoRoom shortage;
        const char* cause;
    } cases[] = {{Prefs::NoRoom::DiskFull, "disk is full"},
                 {Prefs::NoRoom::FileSizeLimit, "file size limit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        TestEngine engine{GameBuildList(), std::make_unique<WaitingForRoomPrefs>(c.shortage)};
        for (const TemplateEntry& entry : GameTemplates())
            Resources::Register(entry.name, entry.build);
        LoadLanguageForDirectStart("ManagmentPanel");
        ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
        engine.Frames();
        const GameObject* notice = GameObject::Find("SaveRefusedNotice");
        ASSERT_TRUE(notice != nullptr && notice->activeInHierarchy());
        const GameObject* title = GameObject::Find("SaveRefusedNoticeTitle");
        const GameObject* body = GameObject::Find("SaveRefusedNoticeBody");
        ASSERT_TRUE(title && body);
        EXPECT_EQ(title->GetComponent<Text>()->text, "Your save cannot be written");
        const std::string text = body->GetComponent<Text>()->text;
        EXPECT_NE(text.find(c.cause), std::string::npos) << text;
        EXPECT_NE(text.find("as soon as there is room"), std::string::npos) << text;
    }
}
