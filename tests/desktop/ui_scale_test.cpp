#include "engine/desktop/ui_scale.h"

#include <gtest/gtest.h>

// The UI follows the window's shorter side down to a floor, and the player's
// option multiplies whatever that gives.
TEST(UiScaleTest, FollowsTheShorterSideDownToTheFloor) {
    struct Case {
        int width, height;
        float playerScale, expected;
    };
    for (const Case& each : {
             Case{1280, 720, 1.0f, 1.0f},
             Case{1920, 1080, 1.0f, 1.5f},
             Case{1024, 768, 1.0f, 0.8f},        // 4:3 follows the width
             Case{2560, 1080, 1.0f, 1.5f},       // ultra-wide follows the height
             Case{800, 600, 1.0f, 2.0f / 3.0f},  // 0.625 would be below the floor
             Case{640, 360, 1.0f, 2.0f / 3.0f},
             Case{640, 360, 1.5f, 1.0f},  // the option applies on top of the floor
             Case{1280, 720, 1.25f, 1.25f},
         }) {
        EXPECT_FLOAT_EQ(UiScale::For(each.width, each.height, each.playerScale), each.expected)
            << each.width << "x" << each.height << " at " << each.playerScale;
    }
}
