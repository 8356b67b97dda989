/*
 * Loads a sea scene holding just the key component and presses buttons at it: a missile press held
 * for three frames must leave the scene loaded, Cancel must bring up the map. Each press is
 * released before the next step, so the two never overlap.
 */
#include "hud/leave_sea_key.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/scene.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

void BuildSea() { GameObject::Create("Leave").AddComponent<LeaveSeaKey>(); }

TEST(LeaveSeaKeyTest, CancelReturnsToTheMapAndNothingElseDoes) {
    TestEngine engine({{"ManagmentPanel", nullptr}, {"Ocean 1", &BuildSea}});
    ASSERT_TRUE(engine.LoadScene("Ocean 1"));
    Input::SetButtonDown(InputNames::Missile);
    engine.Frames(3);
    Input::SetButtonUp(InputNames::Missile);
    EXPECT_EQ(SceneManager::activeSceneName(), "Ocean 1");

    Input::SetButtonDown(InputNames::Cancel);
    engine.Frames(3);
    Input::SetButtonUp(InputNames::Cancel);
    EXPECT_EQ(SceneManager::activeSceneName(), "ManagmentPanel");
}

}  // namespace
