// The real game on a save where the player's ship and the rival share the
// North Atlantic: the rival's first hunt sets out there as the map opens, the
// player taps the ocean and "Protect whales", sails into "Ocean 1", pauses,
// leaves and confirms, and lands back on the map. Leaving decides nothing, so
// the save afterwards holds only the price of taking control.
#include "engine/store/data_dir.h"
#include "engine/store/sqlite_prefs.h"
#include "progress/store_keys.h"
#include "progress/stored_time.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// The North Atlantic's place on the map: the first ocean, after the eight lands.
constexpr int kOcean = 8;
constexpr int kOvelaBalance = 1000;
constexpr int kZovBalance = 5000;
constexpr int kTakeControlPrice = 50;

// Waits for the child and gives its exit code, or -1 when it did not exit
// normally. Its error stream goes to `log`, where a tap that found nothing
// on screen says so.
int RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(OVELA_GAME_EXE));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, OVELA_GAME_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A save past every tutorial with a ship and the rival in one ocean. The
// rival's other timed moves are stamped now, so only the hunt, whose time has
// never been stored, is due when the map opens: nothing else moves a balance.
void SeedSave(const std::filesystem::path& dataDir) {
    auto store = SqlitePrefs::Open(StoreFilePath(dataDir));
    ASSERT_NE(store, nullptr);
    store->SetString(StoreKeys::LanguageSet, "English");
    for (const char* tutorial :
         {StoreKeys::ManagementTutorialDone, StoreKeys::AmbassadorTutorialDone,
          StoreKeys::GameplayTutorialDone}) {
        store->SetInt(tutorial, 1);
    }
    store->SetInt(StoreKeys::OvelaPresence.For(kOcean), 1);
    store->SetInt(StoreKeys::ZOVPresence.For(kOcean), 1);
    store->SetInt(StoreKeys::Ovela, kOvelaBalance);
    store->SetInt(StoreKeys::ZOV, kZovBalance);
    const std::string now = StoredTime::FromInstant(std::chrono::system_clock::now()).ToText();
    for (const char* timer : {StoreKeys::LastBranchTime, StoreKeys::LastMarketingTime,
                              StoreKeys::LastSpotTime, StoreKeys::LastMonthTime}) {
        store->SetString(timer, now);
    }
}

}  // namespace

TEST(RoundTripSmokeTest, ProtectWhalesThenLeavingTheMissionReturnsToTheMapWithNothingBooked) {
    ScratchFolder save("ovela-trip");
    ASSERT_FALSE(save.path().empty());
    const std::filesystem::path data = save.path() / "data";
    SeedSave(data);
    const std::filesystem::path log = save.path() / "game.log";
    // The map's doors open by frame 90 and the region panel slides in after
    // the first tap; the sea needs a few frames to load before its pause
    // button takes taps. The last tap lands on the map again, and only the
    // map has an object of that name.
    const int exitCode = RunGame({"--size",     "640x360",
                                  "--data-dir", data.string(),
                                  "--scene",    "ManagmentPanel",
                                  "--tap",      "NorthAtlantic@90",
                                  "--tap",      "Protect whales@150",
                                  "--tap",      "PauseButton@220",
                                  "--tap",      "LeaveMissionBtn@250",
                                  "--tap",      "ConfirmLeaveBtn@280",
                                  "--tap",      "NorthAtlantic@360",
                                  "--frames",   "380"},
                                 log);
    ASSERT_EQ(exitCode, 0) << ReadText(log);
    const std::string errors = ReadText(log);
    EXPECT_EQ(errors.find("Scripted tap"), std::string::npos) << "a tap missed its target:\n"
                                                              << errors;

    auto store = SqlitePrefs::Open(StoreFilePath(data));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt(StoreKeys::Ovela, 0), kOvelaBalance - kTakeControlPrice)
        << "taking control is paid, and a mission left undecided earns and costs nothing";
    EXPECT_EQ(store->GetInt(StoreKeys::ZOV, 0), kZovBalance);
    EXPECT_EQ(store->GetInt(StoreKeys::Progress, 1), 1);
    EXPECT_EQ(store->GetInt(StoreKeys::ZOVBanned.For(kOcean), 0), 0);
    for (const char* total :
         {StoreKeys::TotalWhalesSaved, StoreKeys::TotalWhalesLost, StoreKeys::TotalZORODamage}) {
        EXPECT_EQ(store->GetInt(total, 0), 0) << total;
    }
    // The ledger's stored money entries, which the map would apply on its next load.
    for (const char* company : {StoreKeys::Ovela, StoreKeys::ZOV}) {
        for (const char* side : {"Loss", "Profit"}) {
            const std::string entry = std::string(StoreKeys::LedgerEntryPrefix) + company + side;
            EXPECT_EQ(store->GetInt(entry, 0), 0) << entry;
        }
    }
}
