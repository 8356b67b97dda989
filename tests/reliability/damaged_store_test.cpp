// Damages a played save in many ways (truncations, flipped bits and bytes,
// zeroed and filled pages, header fields, orphan and mismatched WAL and index
// files, a folder or a pipe in the file's place, another program's database,
// a newer schema) and runs the headless game on each. The game must start and
// exit 0; a save it refuses must be reported and every file left byte for
// byte as it was; a save it takes must still hold every key it held.
#include "tests/reliability/child_process.h"
#include "tests/support/raw_sqlite.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;  // name -> bytes

Files ReadFolder(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "ovela.lock") continue;  // the game's own, made by every run
        files[name] = entry.is_regular_file() ? ScratchFolder::Read(entry.path())
                                              : std::string("<not a regular file>");
    }
    return files;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The keys of the store in the runner's report: the line that is its JSON.
// Parsed as JSON, not searched: a damaged key may hold any byte, a brace or a
// quote included, and must still count as the one key it is.
std::set<std::string> StoredKeys(const std::string& report) {
    std::set<std::string> keys;
    std::size_t lineStart = 0;
    while (lineStart < report.size()) {
        std::size_t lineEnd = report.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = report.size();
        const std::string line = report.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.rfind("{\"scene\"", 0) != 0) continue;
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded() || !parsed.contains("store")) continue;
        for (const auto& [key, value] : parsed["store"].items()) keys.insert(key);
    }
    return keys;
}

struct Save {
    Files files;                 // the files of the save before damage
    std::set<std::string> keys;  // what its store holds
};

class DamageHarness : public ::testing::Test {
protected:
    // A played save, closed cleanly, and the same save as a kill leaves it: a live WAL.
    void SetUp() override {
        const fs::path played = folder.path() / "played";
        ChildProcess game(OVELA_SIM_EXE,
                          {{"--scene", "ManagmentPanel", "--data-dir", played.string(), "--minutes",
                            "3000", "--dt", "30", "--clock", "2026-03-01T12:00:00Z", "--script",
                            "select 0; click 0; select 1; click 0"},
                           {},
                           {}});
        ASSERT_EQ(game.WaitForExitCode(), 0);
        clean.files = ReadFolder(played);
        {
            RawSqlite holder(played / "progress.sqlite");
            holder.Exec("UPDATE prefs SET value = value + 1 WHERE typeof(value) = 'integer'");
            holder.Exec("INSERT INTO prefs VALUES ('LiveOnly', 5)");
            live.files = ReadFolder(played);
        }
        for (Save* save : {&clean, &live}) {
            const fs::path probe = folder.path() / "probe";
            fs::create_directories(probe);
            for (const auto& [name, bytes] : save->files) WriteFile(probe / name, bytes);
            ChildProcess reader(OVELA_SIM_EXE,
                                {{"--data-dir", probe.string(), "--frames", "0", "--dump-store"},
                                 {},
                                 folder.path() / "probe.txt"});
            ASSERT_EQ(reader.WaitForExitCode(), 0);
            save->keys = StoredKeys(ScratchFolder::Read(folder.path() / "probe.txt"));
            fs::remove_all(probe);
        }
        ASSERT_TRUE(live.keys.contains("LiveOnly"));
    }

    ScratchFolder folder{"ovela-damage"};
    Save clean, live;
};

std::string Flip(std::string bytes, std::mt19937& random, bool wholeByte) {
    const std::size_t at = random() % bytes.size();
    bytes[at] = static_cast<char>(bytes[at] ^ (wholeByte ? 1 + random() % 255 : 1 << random() % 8));
    return bytes;
}

std::string OverwritePage(std::string bytes, std::mt19937& random, char fill, bool noise) {
    constexpr std::size_t kPage = 4096;
    const std::size_t pages = bytes.size() / kPage;
    if (pages == 0) return bytes;
    const std::size_t page = random() % pages;
    for (std::size_t i = page * kPage; i < (page + 1) * kPage; ++i)
        bytes[i] = noise ? static_cast<char>(random()) : fill;
    return bytes;
}

TEST_F(DamageHarness, NoDamagedSaveIsLostOrRewritten) {
    const int variants = RoundsFromEnvironment("OVELA_DAMAGE_VARIANTS", 60);
    // To look into one variant a large run reported: OVELA_DAMAGE_ONLY=N
    // plays only variant N (with every variant before it drawn, so it is the
    // same damage) and keeps a copy of its damaged files.
    const int only = RoundsFromEnvironment("OVELA_DAMAGE_ONLY", -1);
    std::mt19937 random(2026);
    int refused = 0, taken = 0, lost = 0, modified = 0, failedRuns = 0, lastWriteDropped = 0;
    for (int variant = 0; variant < variants; ++variant) {
        const fs::path save = folder.path() / ("v" + std::to_string(variant));
        fs::create_directories(save);
        const bool useLive = variant % 2 == 1;
        const Save& base = useLive ? live : clean;
        Files files = base.files;
        const char* file = random() % 5 == 0 ? "games.sqlite" : "progress.sqlite";
        const std::string wal = std::string(file) + "-wal";
        std::string& bytes = files[file];
        const int kind = static_cast<int>(random() % 16);
        std::string what;
        switch (kind) {
            case 0:
                what = "truncated";
                bytes.resize(1 + random() % (bytes.size() - 1));
                break;
            case 1:
                what = "bit flipped";
                bytes = Flip(bytes, random, false);
                break;
            case 2:
                what = "byte changed";
                bytes = Flip(bytes, random, true);
                break;
            case 3:
                what = "page zeroed";
                bytes = OverwritePage(bytes, random, '\0', false);
                break;
            case 4:
                what = "page filled";
                bytes = OverwritePage(bytes, random, '\xff', random() % 2 == 0);
                break;
            case 5:
                what = "header field";
                bytes[16 + random() % 84] = static_cast<char>(random());
                break;
            case 6:
            case 7:
                what = "WAL damaged";
                if (files.contains(wal) && !files[wal].empty()) {
                    files[wal] = kind == 6 ? Flip(files[wal], random, random() % 2 == 0)
                                           : files[wal].substr(0, random() % files[wal].size());
                } else {
                    files[wal] = std::string(4096, static_cast<char>(random()));
                }
                break;
            case 8:
                what = "orphan WAL";
                files = live.files;
                files.erase("progress.sqlite");
                break;
            case 9:
                what = "orphan index";
                files.erase("progress.sqlite");
                files.erase("progress.sqlite-wal");
                files["progress.sqlite-shm"] = std::string(32768, '\x01');
                break;
            case 10:
                what = "mismatched WAL";
                // Another database's journal: the boards' own, when the live save has one.
                files["progress.sqlite-wal"] = live.files.contains("games.sqlite-wal")
                                                   ? live.files.at("games.sqlite-wal")
                                                   : std::string(8192, 'w');
                break;
            case 11:
                what = "mismatched index";
                files["progress.sqlite-shm"] = std::string(32768, static_cast<char>(random()));
                break;
            case 12:
                what = "another program's database";
                files.erase("progress.sqlite");
                break;
            case 13:
                what = "newer schema";
                files.erase("progress.sqlite");
                break;
            default:
                what = random() % 2 ? "folder in its place" : "pipe in its place";
                files.erase(file);
                break;
        }
        for (const auto& [name, content] : files) WriteFile(save / name, content);
        if (kind == 12) {
            RawSqlite(save / "progress.sqlite").Exec("CREATE TABLE notes (text TEXT)");
        } else if (kind == 13) {
            RawSqlite db(save / "progress.sqlite");
            db.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
            db.Exec("INSERT INTO prefs VALUES ('Gems', 5); PRAGMA user_version = 2");
        } else if (kind >= 14) {
            if (what == "folder in its place") {
                fs::create_directories(save / file);
            } else {
                ::mkfifo((save / file).c_str(), 0644);
            }
        }
        if (only >= 0 && variant != only) {
            fs::remove_all(save);
            continue;
        }
        if (only >= 0) {
            const fs::path kept =
                fs::temp_directory_path() / ("ovela-damage-variant-" + std::to_string(variant));
            fs::remove_all(kept);
            fs::copy(save, kept, fs::copy_options::recursive);
            std::printf("variant %d's damaged files: %s\n", variant, kept.c_str());
        }
        const Files before = ReadFolder(save);

        const fs::path output = folder.path() / "run.txt";
        ChildProcess game(OVELA_SIM_EXE,
                          {{"--scene", "ManagmentPanel", "--data-dir", save.string(), "--frames",
                            "3", "--clock", "2026-03-02T12:00:00Z", "--dump-store"},
                           {},
                           output});
        const int code = game.WaitForExitCode();
        const std::string report = ScratchFolder::Read(output);
        const std::string label = "variant " + std::to_string(variant) + " (" + file + ", " + what +
                                  (useLive ? ", live WAL" : "") + ")";
        if (code != 0) {
            ++failedRuns;
            ADD_FAILURE() << label << ": exit " << code << "\n" << report.substr(0, 2000);
            continue;
        }
        const bool storeRefused = report.find("Cannot use the store file") != std::string::npos;
        const bool boardsRefused =
            report.find("Cannot use the games service file") != std::string::npos;
        if (storeRefused || boardsRefused) {
            ++refused;
            // A refused store leaves the boards and the posts alone too: they live
            // beside a store file. A refused boards file alone must stay as it was;
            // the store and the posts beside it are in use and change.
            Files after = ReadFolder(save);
            bool same = true;
            for (const auto& [name, content] : before) {
                if (!storeRefused && name.rfind("games.sqlite", 0) != 0) continue;
                same = same && after.contains(name) && after[name] == content;
            }
            for (const auto& [name, content] : after) {
                if (storeRefused || name.rfind("games.sqlite", 0) == 0)
                    same = same && before.contains(name);
            }
            if (!same) {
                ++modified;
                ADD_FAILURE() << label << ": refused, but its files changed";
            }
        } else {
            ++taken;
            const std::set<std::string> keys = StoredKeys(report);
            std::size_t missing = 0, added = 0;
            for (const std::string& key : base.keys) missing += keys.contains(key) ? 0 : 1;
            for (const std::string& key : keys) added += base.keys.contains(key) ? 0 : 1;
            // A flipped byte in a key's name that SQLite's checks cannot see
            // renames the key; anything more is a save the game started over.
            // Damage to the WAL's last frames reads as a kill in the middle of
            // the last write: that write (the live save's "LiveOnly") is all it drops.
            const bool onlyLastWrite =
                missing == 1 && !keys.contains("LiveOnly") && useLive && what == "WAL damaged";
            if (onlyLastWrite) {
                ++lastWriteDropped;
            } else if (missing > added) {
                ++lost;
                ADD_FAILURE() << label << ": taken, but " << missing << " of " << base.keys.size()
                              << " keys are gone";
            }
        }
        fs::remove_all(save);
    }
    std::printf(
        "damage harness: %d variants, %d refused, %d taken (%d without their last write), %d "
        "lost saves, %d refused files modified, %d runs failed\n",
        variants, refused, taken, lastWriteDropped, lost, modified, failedRuns);
    EXPECT_EQ(lost + modified + failedRuns, 0);
}

}  // namespace
