// The game camera's rig after the ship: critically damped, on x and z only.
#include "hud/follow_cam.h"

#include "platform/game_object.h"
#include "platform/tags_and_layers.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Simulated seconds per frame; the frame counts below are picked from it, so changing it changes
// how long each test lets the rig travel.
constexpr double kFrame = 0.02;

TEST(FollowCam, TheRigClosesOnTheShipWithoutOvershootAndKeepsItsHeightAndYaw) {
    TestEngine engine;
    GameObject& ship = GameObject::Create("Ship");
    ship.SetTag(Tags::Player);
    GameObject& rig = GameObject::Create("Rig");
    rig.transform().SetPosition({0.0f, 3.0f, 0.0f});
    rig.transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 0.0f));
    auto& follow = rig.AddComponent<FollowCam>();
    follow.smoothTime = 0.3f;
    // The ship still stands at the origin, so x and z have no gap to close and the rig enters the
    // jump below at rest.
    engine.Frames(1, kFrame);  // starts right over the ship
    // The new y of 0.5 differs from the rig's 3, so a camera that also followed height would fail
    // the y check at the end.
    ship.transform().SetPosition({20.0f, 0.5f, -10.0f});
    float lastX = rig.transform().position().x;
    // 150 frames of 0.02 s make 3 s, ten times the smoothTime of 0.3 s, which leaves a damped
    // approach well inside the 0.05 tolerance.
    for (int i = 0; i < 150; ++i) {
        engine.Frames(1, kFrame);
        const float x = rig.transform().position().x;
        EXPECT_GE(x, lastX - 1e-4f);  // never turns back: no overshoot
        EXPECT_LE(x, 20.0f + 1e-3f);
        lastX = x;
    }
    EXPECT_NEAR(rig.transform().position().x, 20.0f, 0.05f);
    EXPECT_NEAR(rig.transform().position().z, -10.0f, 0.05f);
    EXPECT_FLOAT_EQ(rig.transform().position().y, 3.0f);
    EXPECT_NEAR(rig.transform().eulerAngles().y, 0.0f, 1e-3f);
}

TEST(FollowCam, WithoutAShipTheRigHoldsAndPicksUpAShipPlacedLater) {
    TestEngine engine;
    GameObject& rig = GameObject::Create("Rig");
    rig.transform().SetPosition({4.0f, 3.0f, 4.0f});
    rig.AddComponent<FollowCam>();
    engine.Frames(10, kFrame);
    EXPECT_EQ(rig.transform().position(), (Vector3{4.0f, 3.0f, 4.0f}));
    GameObject& ship = GameObject::Create("Ship");
    ship.SetTag(Tags::Player);
    ship.transform().SetPosition({-6.0f, 0.0f, 9.0f});
    // 4 s at the component's own smoothTime, which this test leaves unset. The ship appeared after
    // the rig had already run ten frames, so looking for it just once at start-up would fail here.
    engine.Frames(200, kFrame);
    EXPECT_NEAR(rig.transform().position().x, -6.0f, 0.05f);
    EXPECT_NEAR(rig.transform().position().z, 9.0f, 0.05f);
}

}  // namespace
