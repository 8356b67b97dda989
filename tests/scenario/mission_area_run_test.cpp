// The playing area with the real ship in "Ocean 1": sailing inside never
// loses the mission, a real exit loses it by the area once the grace has run
// out from that exit, and an exit followed by a return gets the whole grace
// again. The fixture test of the area uses a small box; this one the
// scene's own volume, hull and physics.
#include "app/sim_script.h"
#include "app/sim_session.h"
#include "mission/game_manager.h"
#include "mission/mission_area.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/tags_and_layers.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "progress/store_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Full ahead at the fastest the shop sells, turned about twice on the way:
// the ship crosses the northern edge some 17 s in.
constexpr const char* kOut = "axis Vertical 1; wait 3; press Dir; wait 3; press Dir";

struct Case {
    const char* name;
    std::string script;
    int exits;           // exits from the volume by the end
    bool lostByTheArea;  // the mission decided by the area
    // Where the warning's arrow pointed last, in degrees counter-clockwise
    // from the screen's up, when the area decided: back across the edge crossed.
    float arrowDegrees = 0.0f;
};

TEST(MissionAreaRunTest, TheRealShipLeavesAndReturnsAsItSails) {
    const Case cases[] = {
        {"idle inside", "wait 60", 0, false},
        {"out past the grace", std::string(kOut) + "; wait 40", 1, true, 180.0f},
        {"out and back, stopping inside",
         std::string(kOut) + "; wait 13; press Dir; wait 6; axis Vertical 0; wait 40", 1, false},
        {"out, back across and out the far side",
         std::string(kOut) + "; wait 13; press Dir; wait 30", 2, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimSession::Setup setup;
        setup.scene = "Ocean 1";
        setup.frameSeconds = 0.02;
        setup.fixedClockStart = SystemTime{std::chrono::seconds{1772366400}};
        auto prefs = MakeMemoryPrefs();
        prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);
        prefs->SetInt(StoreKeys::Speed, 6);
        SimSession session(setup, std::move(prefs));
        ASSERT_TRUE(session.Start());
        MissionArea* area = MissionArea::instance.get();
        GameManager* manager = GameManager::instance.get();
        ASSERT_TRUE(area && manager);
        int exits = 0;
        double lastExit = 0.0;
        bool outsideAtEveryExit = true;
        area->playerLeftArea.AddListener([&] {
            ++exits;
            lastExit = manager->missionSeconds();
            const GameObject* ship = GameObject::FindWithTag(Tags::Player);
            outsideAtEveryExit =
                outsideAtEveryExit && ship && !area->Holds(ship->transform().position());
        });
        area->playerEnteredArea.AddListener([&] {
            EXPECT_FLOAT_EQ(area->timeCntr, area->timeAllowedOutSide) << "the whole grace again";
        });
        std::string error;
        const auto steps = ParseSimScript(c.script, error);
        ASSERT_TRUE(steps) << error;
        for (const SimStep& step : *steps) ASSERT_TRUE(session.Apply(step, error)) << error;

        EXPECT_EQ(exits, c.exits);
        EXPECT_TRUE(outsideAtEveryExit) << "an exit is reported only with the ship outside";
        EXPECT_EQ(manager->decidedBy() == MissionRule::OutOfArea, c.lostByTheArea)
            << MissionRuleName(manager->decidedBy());
        if (c.lostByTheArea) {
            // Decided on the frame the grace from the last exit ran out.
            EXPECT_NEAR(manager->missionSeconds() - lastExit, area->timeAllowedOutSide, 0.05);
            // Hidden again with the mission decided, it keeps its last turn.
            const GameObject* canvas = GameObject::Find("HudCanvas");
            ASSERT_TRUE(canvas);
            const Transform* panel = canvas->transform().Find("ReturnMsg");
            ASSERT_TRUE(panel);
            const Transform* arrow = panel->Find("ReturnArrow");
            ASSERT_TRUE(arrow);
            const float turn = arrow->localEulerAngles().z;
            // The game camera looks north: the way back is down the screen
            // from the north edge, up it from the south one.
            EXPECT_NEAR(std::remainder(turn - c.arrowDegrees, 360.0f), 0.0f, 35.0f) << turn;
        } else {
            EXPECT_FALSE(area->playerOutside);
        }
    }
}

}  // namespace
