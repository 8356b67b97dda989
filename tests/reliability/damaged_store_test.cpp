// Damages a played save in many ways (truncations, flipped bits and bytes,
// zeroed and filled pages, header fields, orphan and mismatched WAL and index
// files, a folder or a pipe in the file's place, another program's database,
// a newer schema) and runs the headless game on each, most often with the
// save's last good copies beside it, sometimes without. The game must start
// and exit 0. A save it refuses with a good copy there must be replaced by
// the copy, its damaged files kept byte for byte under a dated name; one it
// refuses without must be reported with every file left as it was; a save
// it takes (or the copy it restores) must read exactly as the undamaged one:
// not one value changed.
#include "engine/store/row_check.h"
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
using Store = std::map<std::string, std::string>;  // key -> its value as JSON

constexpr const char* kCopySuffix = ".bak";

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

// The store in the runner's report: the line that is its JSON. Parsed as
// JSON, not searched: a damaged key may hold any byte, a brace or a quote
// included, and must still count as the one key it is.
Store StoreOf(const std::string& report) {
    Store store;
    std::size_t lineStart = 0;
    while (lineStart < report.size()) {
        std::size_t lineEnd = report.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = report.size();
        const std::string line = report.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.rfind("{\"scene\"", 0) != 0) continue;
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded() || !parsed.contains("store")) continue;
        for (const auto& [key, value] : parsed["store"].items()) store[key] = value.dump();
    }
    return store;
}

// The run each variant gets: the map for three frames, then its store.
std::vector<std::string> RunArguments(const fs::path& save) {
    return {"--scene", "ManagmentPanel", "--data-dir",           save.string(), "--frames",
            "3",       "--clock",        "2026-03-02T12:00:00Z", "--dump-store"};
}

Store RunOn(const Files& files, const fs::path& folder, const fs::path& output) {
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) WriteFile(folder / name, bytes);
    ChildProcess run(OVELA_SIM_EXE, {RunArguments(folder), {}, output});
    EXPECT_EQ(run.WaitForExitCode(), 0);
    Store store = StoreOf(ScratchFolder::Read(output));
    fs::remove_all(folder);
    return store;
}

// `files` with the store's last good copy in the store's place.
Files WithCopyRestored(Files files) {
    for (const char* suffix : {"", "-wal", "-shm"})
        files.erase(std::string("progress.sqlite") + suffix);
    files["progress.sqlite"] = files.at(std::string("progress.sqlite") + kCopySuffix);
    return files;
}

struct Save {
    Files files;     // the files of the save before damage, last good copies among them
    Store taken;     // the store after the run, on the undamaged save
    Store restored;  // the same, when the store's last good copy took its place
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
        ASSERT_TRUE(clean.files.contains(std::string("progress.sqlite") + kCopySuffix));
        ASSERT_TRUE(clean.files.contains(std::string("games.sqlite") + kCopySuffix));
        {
            RawSqlite holder(played / "progress.sqlite");
            ASSERT_TRUE(RowCheck::Register(holder.handle()));
            holder.Exec(
                "UPDATE prefs SET value = value + 1, crc = row_check(key, 'integer', value + 1)"
                " WHERE typeof(value) = 'integer'");
            holder.Exec(
                "INSERT INTO prefs VALUES ('LiveOnly', 5, row_check('LiveOnly', 'integer', 5))");
            live.files = ReadFolder(played);
        }
        for (Save* save : {&clean, &live}) {
            save->taken = RunOn(save->files, folder.path() / "probe", folder.path() / "probe.txt");
            save->restored = RunOn(WithCopyRestored(save->files), folder.path() / "probe",
                                   folder.path() / "probe.txt");
        }
        ASSERT_TRUE(live.taken.contains("LiveOnly"));
        ASSERT_NE(clean.taken, clean.restored) << "the copy is older than the file";
    }

    ScratchFolder folder{"ovela-damage"};
    Save clean, live;
};

// Whether every file of `file` in `before` (the database and its journal
// files) is in `after` byte for byte under one dated name the game moved it to.
bool KeptAside(const Files& before, const Files& after, const std::string& file) {
    std::set<std::string> names;  // the dated names, their companions' suffixes taken off
    for (const auto& [name, bytes] : after) {
        if (name.rfind(file + ".damaged-", 0) != 0) continue;
        std::string stem = name;
        for (const std::string suffix : {"-wal", "-shm", "-journal"}) {
            if (stem.ends_with(suffix)) stem.resize(stem.size() - suffix.size());
        }
        names.insert(stem);
    }
    if (names.size() != 1) return false;
    bool any = false;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const auto it = before.find(file + suffix);
        if (it == before.end()) continue;
        const auto moved = after.find(*names.begin() + suffix);
        if (moved == after.end() || moved->second != it->second) return false;
        any = true;
    }
    return any;
}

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

TEST_F(DamageHarness, NoDamagedSaveIsLostRewrittenOrReadChanged) {
    const int variants = RoundsFromEnvironment("OVELA_DAMAGE_VARIANTS", 60);
    // To look into one variant a large run reported: OVELA_DAMAGE_ONLY=N
    // plays only variant N (with every variant before it drawn, so it is the
    // same damage) and keeps a copy of its damaged files.
    const int only = RoundsFromEnvironment("OVELA_DAMAGE_ONLY", -1);
    std::mt19937 random(2026);
    int refused = 0, restored = 0, taken = 0, lastWriteDropped = 0;
    int changed = 0, modified = 0, notKept = 0, notRestored = 0, failedRuns = 0;
    for (int variant = 0; variant < variants; ++variant) {
        const fs::path save = folder.path() / ("v" + std::to_string(variant));
        fs::create_directories(save);
        const bool useLive = variant % 2 == 1;
        // One variant in four has lost its last good copies (or never had them: an older build's
        // save).
        const bool withCopy = variant % 4 < 3;
        const Save& base = useLive ? live : clean;
        Files files = base.files;
        std::string file = random() % 5 == 0 ? "games.sqlite" : "progress.sqlite";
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
                file = "progress.sqlite";
                break;
            case 9:
                what = "orphan index";
                file = "progress.sqlite";
                files.erase("progress.sqlite");
                files.erase("progress.sqlite-wal");
                files["progress.sqlite-shm"] = std::string(32768, '\x01');
                break;
            case 10:
                what = "mismatched WAL";
                file = "progress.sqlite";
                // Another database's journal: the boards' own, when the live save has one.
                files["progress.sqlite-wal"] = live.files.contains("games.sqlite-wal")
                                                   ? live.files.at("games.sqlite-wal")
                                                   : std::string(8192, 'w');
                break;
            case 11:
                what = "mismatched index";
                file = "progress.sqlite";
                files["progress.sqlite-shm"] = std::string(32768, static_cast<char>(random()));
                break;
            case 12:
                what = "another program's database";
                file = "progress.sqlite";
                files.erase("progress.sqlite");
                break;
            case 13:
                what = "newer schema";
                file = "progress.sqlite";
                files.erase("progress.sqlite");
                break;
            default:
                what = random() % 2 ? "folder in its place" : "pipe in its place";
                files.erase(file);
                break;
        }
        if (!withCopy) {
            for (const char* name : {"progress.sqlite", "games.sqlite", "social.sqlite"})
                files.erase(std::string(name) + kCopySuffix);
        }
        for (const auto& [name, content] : files) WriteFile(save / name, content);
        if (kind == 12) {
            RawSqlite(save / "progress.sqlite").Exec("CREATE TABLE notes (text TEXT)");
        } else if (kind == 13) {
            RawSqlite db(save / "progress.sqlite");
            db.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
            db.Exec("INSERT INTO prefs VALUES ('Gems', 5); PRAGMA user_version = 3");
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
        ChildProcess game(OVELA_SIM_EXE, {RunArguments(save), {}, output});
        const int code = game.WaitForExitCode();
        const std::string report = ScratchFolder::Read(output);
        const std::string label = "variant " + std::to_string(variant) + " (" + file + ", " + what +
                                  (useLive ? ", live WAL" : "") +
                                  (withCopy ? "" : ", no last good copy") + ")";
        if (code != 0) {
            ++failedRuns;
            ADD_FAILURE() << label << ": exit " << code << "\n" << report.substr(0, 2000);
            continue;
        }
        const Files after = ReadFolder(save);
        const auto said = [&](const std::string& text) {
            return report.find(text) != std::string::npos;
        };
        const bool storeRefused = said("Cannot use the store file");
        const bool boardsRefused = said("Cannot use the games service file");
        const bool storeRestored = said("The store file \"") && !storeRefused;
        const bool boardsRestored = said("The games service file \"") && !boardsRefused;
        if (storeRestored || boardsRestored) {
            ++restored;
            const std::string damaged = storeRestored ? "progress.sqlite" : "games.sqlite";
            if (!KeptAside(before, after, damaged)) {
                ++notKept;
                ADD_FAILURE() << label
                              << ": restored, but the damaged files were not kept as they were";
            }
        } else if (storeRefused || boardsRefused) {
            ++refused;
            // A newer build's save is left for that build, copy or not: also
            // when a flipped bit or a changed header field lands on the schema
            // version, since the game cannot tell that from a newer save.
            const bool claimsNewerSchema = kind == 13 || said("newer than version");
            if (withCopy && !claimsNewerSchema) {
                ++notRestored;
                ADD_FAILURE() << label << ": refused, though its last good copy was there\n"
                              << report.substr(0, 1500);
            }
            // A refused store leaves the boards and the posts alone too: they live
            // beside a store file. A refused boards file alone must stay as it was;
            // the store and the posts beside it are in use and change.
            bool same = true;
            for (const auto& [name, content] : before) {
                if (!storeRefused && name.rfind("games.sqlite", 0) != 0) continue;
                same = same && after.contains(name) && after.at(name) == content;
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
        }
        if (!storeRefused) {
            // What the game read, after its three frames, against the same run on the undamaged
            // save (or on its copy): a key renamed, lost or changed in value is damage read as
            // play.
            Store expected = storeRestored ? base.restored : base.taken;
            Store got = StoreOf(report);
            // Damage to the WAL's last frames reads as a kill in the middle of
            // the last write: the live save then reads as it was at an earlier
            // commit, without "LiveOnly" or without both of its writes.
            if (useLive && what == "WAL damaged" && !storeRestored && got != expected) {
                Store beforeLastWrite = expected;
                beforeLastWrite.erase("LiveOnly");
                if (got == beforeLastWrite || got == clean.taken) {
                    ++lastWriteDropped;
                    expected = got;
                }
            }
            if (got != expected) {
                ++changed;
                std::string difference;
                for (const auto& [key, value] : expected) {
                    const auto it = got.find(key);
                    if (it == got.end())
                        difference += " lost " + key + ";";
                    else if (it->second != value)
                        difference += " " + key + " " + value + " -> " + it->second + ";";
                }
                for (const auto& [key, value] : got) {
                    if (!expected.contains(key)) difference += " new " + key + ";";
                }
                ADD_FAILURE() << label
                              << ": read with changed values:" << difference.substr(0, 600);
            }
        }
        fs::remove_all(save);
    }
    std::printf(
        "damage harness: %d variants, %d restored from their last good copy, %d refused, %d taken "
        "(%d read as at an earlier commit); %d read with changed values, %d refused files "
        "modified, "
        "%d damaged files not kept, %d refused with a good copy there, %d runs failed\n",
        variants, restored, refused, taken, lastWriteDropped, changed, modified, notKept,
        notRestored, failedRuns);
    EXPECT_EQ(changed + modified + notKept + notRestored + failedRuns, 0);
}

}  // namespace
