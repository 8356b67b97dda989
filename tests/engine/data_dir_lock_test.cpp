/*
 * Checks that a data folder admits one holder at a time, and that a refusal explains itself.
 * Acquire returns a result with either a lock, a heldBy text naming the process that has the
 * folder, or an unusable text naming the lock file and the cause. The first test takes the same
 * folder twice within one process; the second spoils the lock in several ways, each in a fresh
 * scratch folder.
 */
#include "engine/store/data_dir_lock.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

TEST(DataDirLockTest, ASecondGameOnTheFolderIsToldWhichProcessHoldsIt) {
    ScratchFolder folder("ovela-lock");
    // The test does not create this folder itself; Acquire has to cope with that.
    const auto save = folder.path() / "save";
    {
        // The named result keeps the lock until the block closes. The second attempt comes from
        // this same process, so the holder it reports is our own process id.
        const DataDirLock::Result first = DataDirLock::Acquire(save);
        ASSERT_TRUE(first.lock);
        const DataDirLock::Result second = DataDirLock::Acquire(save);
        EXPECT_FALSE(second.lock);
        EXPECT_NE(second.heldBy.find("process " + std::to_string(::getpid())), std::string::npos)
            << second.heldBy;
        EXPECT_NE(second.heldBy.find(save.string()), std::string::npos);
        EXPECT_TRUE(DataDirLock::Acquire(folder.path() / "other").lock) << "another folder is free";
    }
    EXPECT_TRUE(DataDirLock::Acquire(save).lock) << "the lock ends with its holder";
}

// A lock that cannot be taken is no lock: the game must not start, and the
// player is told which file stands in the way and why.
TEST(DataDirLockTest, ALockThatCannotBeTakenRefusesTheFolderNamingTheFileAndTheCause) {
    namespace fs = std::filesystem;
    const struct Case {
        const char* name;
        // Spoils the folder's lock; returns the folder the game is pointed at.
        fs::path (*spoil)(const fs::path& scratch);
        // Held as a string because strerror may reuse its buffer on the next call, and several
        // cases call it.
        std::string cause;  // what the message must say of it
        bool rootIgnores;   // root writes any file, so this cannot stop it
    } cases[] = {
        {"a folder in the lock's place",
         [](const fs::path& scratch) {
             fs::create_directories(scratch / "save" / kDataDirLockFileName);
             return scratch / "save";
         },
         std::strerror(EISDIR), false},
        {"a link that leads to itself",
         [](const fs::path& scratch) {
             fs::create_directories(scratch / "save");
             // A relative target is resolved in the link's own folder, so the link points at
             // itself.
             fs::create_symlink(kDataDirLockFileName, scratch / "save" / kDataDirLockFileName);
             return scratch / "save";
         },
         std::strerror(ELOOP), false},
        {"a link into a folder that is not there",
         [](const fs::path& scratch) {
             fs::create_directories(scratch / "save");
             // The target's parent folder is missing too, so opening the file cannot create it
             // through the link.
             fs::create_symlink(scratch / "gone" / "lock", scratch / "save" / kDataDirLockFileName);
             return scratch / "save";
         },
         std::strerror(ENOENT), false},
        {"a data folder under a file",
         [](const fs::path& scratch) {
             // A regular file stands where a parent folder is needed, so this fails before there
             // is a lock file to open, hence a message of its own instead of a system error text.
             std::ofstream(scratch / "plain") << "x";
             return scratch / "plain" / "save";
         },
         "its folder cannot be made", false},
        {"a read-only file",
         [](const fs::path& scratch) {
             fs::create_directories(scratch / "save");
             std::ofstream(scratch / "save" / kDataDirLockFileName) << "1\n";
             fs::permissions(scratch / "save" / kDataDirLockFileName, fs::perms::owner_read);
             return scratch / "save";
         },
         std::strerror(EACCES), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootIgnores && ::geteuid() == 0) {
            std::printf("skipped \"%s\": root may write a read-only file\n", c.name);
            continue;
        }
        ScratchFolder scratch("ovela-lock-spoiled");
        const fs::path save = c.spoil(scratch.path());
        const DataDirLock::Result result = DataDirLock::Acquire(save);
        EXPECT_FALSE(result.lock);
        EXPECT_FALSE(result.mayStart());
        // An empty heldBy tells this refusal apart from a folder that is in use.
        EXPECT_TRUE(result.heldBy.empty()) << "nobody holds it";
        // The full path is expected in every case, even where the save folder could not be made.
        EXPECT_NE(result.unusable.find((save / kDataDirLockFileName).string()), std::string::npos)
            << result.unusable;
        EXPECT_NE(result.unusable.find(c.cause), std::string::npos) << result.unusable;
    }
}

}  // namespace
