#include "app/sim_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SimScriptTest, ReadsEveryStepAndRefusesWhatItCannotRun) {
    std::string error;
    const auto steps = ParseSimScript("select 3; click 0\nwait 12.5 ;cancel; close 3600;", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 5u);
    EXPECT_EQ((*steps)[0].kind, SimStep::Kind::Select);
    EXPECT_EQ((*steps)[0].value, 3.0);
    EXPECT_EQ((*steps)[2].kind, SimStep::Kind::Wait);
    EXPECT_EQ((*steps)[2].value, 12.5);
    EXPECT_EQ((*steps)[3].kind, SimStep::Kind::Cancel);
    EXPECT_EQ((*steps)[4].value, 3600.0);
    EXPECT_TRUE(ParseSimScript("", error)->empty());

    for (const char* wrong :
         {"jump 3", "select", "select 1.5", "click -1", "wait soon", "cancel 2", "wait inf"}) {
        EXPECT_FALSE(ParseSimScript(wrong, error)) << wrong;
        EXPECT_FALSE(error.empty()) << wrong;
    }
}

}  // namespace
