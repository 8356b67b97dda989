// The rival's progress toward its win on the authored map's top bar, and the
// warnings when it passes a half, three quarters and nine tenths of it.
#include "management/mngmnt_game_handler.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "progress/global_vals.h"
#include "tests/scenario/authored_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace authored_map;

struct RivalMeterTest : AuthoredMapTest {
    static ZOV& Rival() { return *MngmntGameHandler::instance->zov; }
    // Raises the rival's balance to `balance` in one change, as a settlement would.
    static void RivalReaches(int balance) {
        Rival().TakeProfit(static_cast<std::uint32_t>(balance - Rival().bankBalance()));
    }
    static bool Warned() { return Active("RivalWarning") != nullptr; }
};

TEST_F(RivalMeterTest, EachShareOfTheWinWarnsOnceAndTheMeterFollowsTheBalance) {
    OpenMap();
    Rival().SetEnabled(false);  // only these changes move its balance
    EXPECT_FALSE(Warned());
    const struct {
        int balance;
        const char* caption;
        const char* warning;  // nullptr: no warning
    } steps[] = {
        {39999, "ZOV 49% to win", nullptr},
        {40000, "ZOV 50% to win", "Warning: ZOV is 50% of the way to winning (40000 of 80000)."},
        {59000, "ZOV 73% to win", nullptr},
        {60000, "ZOV 75% to win", "Warning: ZOV is 75% of the way to winning (60000 of 80000)."},
        {50000, "ZOV 62% to win", nullptr},
        {60000, "ZOV 75% to win", nullptr},  // passed again: already warned
        {72800, "ZOV 91% to win", "Warning: ZOV is 91% of the way to winning (72800 of 80000)."},
    };
    for (const auto& step : steps) {
        RivalReaches(step.balance);
        engine.Frames(1);
        EXPECT_EQ(TextOf("RivalProgress"), step.caption) << step.balance;
        const Slider* bar = GameObject::Find("RivalBar")->GetComponent<Slider>();
        EXPECT_NEAR(bar->normalizedValue(), step.balance / 80000.0f, 1e-5f) << step.balance;
        EXPECT_EQ(Warned(), step.warning != nullptr) << step.balance;
        if (!step.warning) continue;
        EXPECT_EQ(TextOf("RivalWarningText").rfind(step.warning, 0), 0u)
            << TextOf("RivalWarningText");
        Tap(engine, "RivalWarning");
        EXPECT_FALSE(Warned()) << "a tap puts the warning away";
    }
}

TEST_F(RivalMeterTest, ASharePassedWhileClosedWarnsOnOpeningAndThenNoMore) {
    store.SetInt("ZOV", 61000);
    OpenMap();
    ASSERT_TRUE(Warned());
    EXPECT_NE(TextOf("RivalWarningText").find("76%"), std::string::npos);
    engine.Frames(9 * 50);  // it goes by itself after a few seconds
    EXPECT_FALSE(Warned());

    engine.Restart();
    RegisterTemplates();
    ChooseLanguage("English");
    OpenMap();
    EXPECT_FALSE(Warned()) << "warned once a game, not once a launch";
}

}  // namespace
