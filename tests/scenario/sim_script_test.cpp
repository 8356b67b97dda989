/*
 * Runs short script texts through ParseSimScript and checks both outcomes: a readable script gives
 * a list of steps in written order, and an unreadable one gives no list but leaves a message in
 * the caller's error string. A step's kind decides which of name, value and value2 carry its
 * arguments.
 */
#include "app/sim_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SimScriptTest, ReadsEveryStepAndRefusesWhatItCannotRun) {
    std::string error;
    // Semicolons and line breaks both end a step, spaces around them don't matter, and the
    // trailing semicolon adds no sixth step.
    const auto steps = ParseSimScript("select 3; click 0\nwait 12.5 ;cancel; close 3600;", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 5u);
    EXPECT_EQ((*steps)[0].kind, SimStep::Kind::Select);
    EXPECT_EQ((*steps)[0].value, 3.0);
    EXPECT_EQ((*steps)[2].kind, SimStep::Kind::Wait);
    EXPECT_EQ((*steps)[2].value, 12.5);
    EXPECT_EQ((*steps)[3].kind, SimStep::Kind::Cancel);
    EXPECT_EQ((*steps)[4].value, 3600.0);
    // An empty script is a success with zero steps, not a refusal.
    EXPECT_TRUE(ParseSimScript("", error)->empty());

    for (const char* wrong :
         {"jump 3", "select", "select 1.5", "click -1", "wait soon", "cancel 2", "wait inf"}) {
        EXPECT_FALSE(ParseSimScript(wrong, error)) << wrong;
        EXPECT_FALSE(error.empty()) << wrong;
    }
}

TEST(SimScriptTest, ReadsTheSeaSteps) {
    std::string error;
    const auto steps =
        ParseSimScript("axis Horizontal -0.5; press Dir; hold Missile 1.5; aim -12 40.5", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 4u);
    EXPECT_EQ((*steps)[0].kind, SimStep::Kind::Axis);
    EXPECT_EQ((*steps)[0].name, "Horizontal");
    EXPECT_EQ((*steps)[0].value, -0.5);
    EXPECT_EQ((*steps)[1].kind, SimStep::Kind::Press);
    EXPECT_EQ((*steps)[1].name, "Dir");
    EXPECT_EQ((*steps)[2].kind, SimStep::Kind::Hold);
    EXPECT_EQ((*steps)[2].value, 1.5);
    EXPECT_EQ((*steps)[3].kind, SimStep::Kind::Aim);
    EXPECT_EQ((*steps)[3].value, -12.0);
    EXPECT_EQ((*steps)[3].value2, 40.5);

    // An axis takes -0.5 but not 1.5, and a surplus argument is refused just like a missing one.
    for (const char* wrong : {"axis Horizontal", "axis Horizontal 1.5", "axis 1", "press",
                              "press Dir 2", "hold Dir", "hold Dir -1", "aim 3", "aim 3 4 5"}) {
        EXPECT_FALSE(ParseSimScript(wrong, error)) << wrong;
        EXPECT_FALSE(error.empty()) << wrong;
    }
}

}  // namespace
