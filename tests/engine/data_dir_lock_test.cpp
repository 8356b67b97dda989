/*
 * Locks one scratch folder twice from a single process and checks that the refusal names the
 * holder's process id and the folder's path.
 */
#include "engine/store/data_dir_lock.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

TEST(DataDirLockTest, ASecondGameOnTheFolderIsToldWhichProcessHoldsIt) {
    ScratchFolder folder("ovela-lock");
    const auto save = folder.path() / "save";
    {
        // Kept in a named variable so the lock lasts to the closing brace; a discarded result
        // would free the folder before the second attempt.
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

}  // namespace
