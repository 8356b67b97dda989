/*
 * Checks which folder LogFile::ResolveFolder picks from values of XDG_STATE_HOME and HOME, passed
 * as arguments so that the real environment plays no part.
 */
#include "engine/core/log_file.h"

#include <gtest/gtest.h>

namespace {

TEST(LogFileTest, TheFolderFollowsTheXdgStateRules) {
    struct Case {
        const char* what;
        const char* xdgStateHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"XDG_STATE_HOME wins", "/state", "/home/p", "/state/ovela"},
        {"else under HOME", "", "/home/p", "/home/p/.local/state/ovela"},
        {"a relative XDG_STATE_HOME is ignored", "rel", "/home/p", "/home/p/.local/state/ovela"},
        {"nothing known", "", "", ""},
    };
    for (const Case& c : cases) {
        // With neither value given, the result must be an empty path.
        EXPECT_EQ(LogFile::ResolveFolder(c.xdgStateHome, c.home), std::filesystem::path(c.expected))
            << c.what;
    }
}

}  // namespace
