// The sea point under the pointer, through real ray casts against the sea's
// flat collider on the "Water" layer.
#include "hud/floor_mouse_pos.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Checks FloorMousePos by a round trip: PointAt turns a known sea point into a screen position,
// and the finder must turn that position back into the same point. The result is read through
// static members, so the tests need no reference to the finder to ask for it. The fixture supplies
// the sea, a tagged camera above it and one finder.
constexpr double kFrame = 0.02;

class PointerOnSea : public ::testing::Test {
protected:
    PointerOnSea() {
        GameObject& sea = GameObject::Create("Sea");
        sea.SetLayer(LayerMask::NameToLayer(Layers::Water));
        auto& box = sea.AddComponent<BoxCollider>();
        box.SetSize({400.0f, 1.0f, 400.0f});
        box.SetCenter({0.0f, -0.5f, 0.0f});  // the top face is the surface, at y 0
        camera = &GameObject::Create("Camera");
        camera->SetTag(Tags::MainCamera);
        camera->AddComponent<Camera>();
        // From 40 up and tilted 50 degrees down, the view's centre meets the water near z -0.4, so
        // the targets close to the origin lie in view.
        camera->transform().SetPosition({0.0f, 40.0f, -34.0f});
        camera->transform().SetRotation(Quaternion::Euler(50.0f, 0.0f, 0.0f));
        GameObject& finder = GameObject::Create("Pointer");
        floor = &finder.AddComponent<FloorMousePos>();
        // The farther target, at (5, 0, 10), is about 60 units from the camera, well within this
        // length.
        floor->camRayLength = 200.0f;
    }
    // Puts the pointer over a world point and runs the frame that sees it.
    void PointAt(Vector3 world) {
        const Vector3 screen = camera->GetComponent<Camera>()->WorldToScreenPoint(world);
        Input::PointerMove({screen.x, screen.y});
        engine.Frames(2, kFrame);
    }

    TestEngine engine;
    GameObject* camera = nullptr;
    FloorMousePos* floor = nullptr;
};

TEST_F(PointerOnSea, ThePointFollowsThePointerOnTheWater) {
    // No frame has run yet, so this is the value before any ray is cast.
    EXPECT_EQ(FloorMousePos::MousePosition(), Vector3::zero());
    for (const Vector3 target : {Vector3{5.0f, 0.0f, 10.0f}, Vector3{-12.0f, 0.0f, 3.0f}}) {
        PointAt(target);
        const Vector3 at = FloorMousePos::MousePosition();
        EXPECT_NEAR(at.x, target.x, 0.01f);
        EXPECT_NEAR(at.y, 0.0f, 0.01f);
        EXPECT_NEAR(at.z, target.z, 0.01f);
    }
}

TEST_F(PointerOnSea, OverTheSkyTheLastPointStays) {
    PointAt({5.0f, 0.0f, 10.0f});
    // Tipped up to 20 degrees down, the top of the screen looks above the horizon.
    camera->transform().SetRotation(Quaternion::Euler(20.0f, 0.0f, 0.0f));
    // Given in pixels because a direction into the sky has no sea point for PointAt to convert.
    Input::PointerMove({640.0f, 719.0f});
    engine.Frames(2, kFrame);
    EXPECT_NEAR(FloorMousePos::MousePosition().x, 5.0f, 0.01f);
    EXPECT_NEAR(FloorMousePos::MousePosition().z, 10.0f, 0.01f);
}

TEST_F(PointerOnSea, AShipInTheWayIsLookedThrough) {
    GameObject& ship = GameObject::Create("Ship");
    ship.AddComponent<BoxCollider>().SetSize({6.0f, 6.0f, 6.0f});
    // The box spans y -2 to 4 and z 7 to 13, so the ray enters its front face at z 7 before
    // reaching the water. Stopping there would give a height of about 2.7 instead of 0.
    ship.transform().SetPosition({5.0f, 1.0f, 10.0f});
    PointAt({5.0f, 0.0f, 10.0f});
    EXPECT_NEAR(FloorMousePos::MousePosition().y, 0.0f, 0.01f);
    EXPECT_NEAR(FloorMousePos::MousePosition().z, 10.0f, 0.01f);
}

TEST_F(PointerOnSea, ASecondFinderRemovesItself) {
    // Gives the fixture's finder a frame to start before a second one exists.
    engine.Frames(1, kFrame);
    GameObject& second = GameObject::Create("SecondPointer");
    second.AddComponent<FloorMousePos>();
    engine.Frames(2, kFrame);
    EXPECT_EQ(FloorMousePos::instance.get(), floor);
    // The whole object has to go, not just its component, or Find would still return it.
    EXPECT_EQ(GameObject::Find("SecondPointer"), nullptr);
}

}  // namespace
