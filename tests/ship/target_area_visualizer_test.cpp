/*
 * Checks the circle drawn around a ship to show its targeting range and lock state. The fixture
 * gives the ship a trigger capsule, a targeter and the visualizer, then runs one frame in which
 * the visualizer makes its area object from the registered template and shapes the line. From then
 * on the capsule supplies radius and centre, and the targeter's countdown supplies the colour. The
 * area is a separate object at the scene root, so following the ship and disappearing with it are
 * tested on their own.
 */
#include "ship/target_area_visualizer.h"

#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Brinora::TargetAreaVisualizer;
using Brinora::Targeter;

// An eighth of a second is exact in binary, so eight frames add up to the 1 s countdown without
// rounding.
constexpr double kFrame = 0.125;
// Pure red and pure green, so the two channels show directly how far the fade has gone.
constexpr Color kNoTarget{1, 0, 0, 1};
constexpr Color kGotTarget{0, 1, 0, 1};

// The area object with its line one level down.
GameObject& BuildTargetArea() {
    GameObject& area = GameObject::Create("TargetArea");
    GameObject& circle = GameObject::Create("Circle");
    circle.transform().SetParent(&area.transform());
    circle.AddComponent<LineRenderer>();
    return area;
}

class RangeCircle : public ::testing::Test {
protected:
    RangeCircle() {
        Resources::Register("TargetArea", &BuildTargetArea);
        ship = &GameObject::Create("ship");
        ship->transform().SetPosition({10, 0, 0});
        auto& volume = ship->AddComponent<CapsuleCollider>();
        volume.SetRadius(5.7f);
        volume.SetCenter({1, 2, 3});
        volume.SetTrigger(true);
        targeter = &ship->AddComponent<Targeter>();
        targeter->targetTag = "Whale";
        targeter->TrgtAcquireTime = 1.0f;
        visualizer = &ship->AddComponent<TargetAreaVisualizer>();
        visualizer->offset = {0, 0.5f, 0};
        visualizer->circleDetail = 4;
        visualizer->noTargetColor = kNoTarget;
        visualizer->gotTargetColor = kGotTarget;
        engine.Frames(1, kFrame);
    }
    Color Shown() const { return visualizer->line->startColor; }

    TestEngine engine;
    GameObject* ship = nullptr;
    Targeter* targeter = nullptr;
    TargetAreaVisualizer* visualizer = nullptr;
};

TEST_F(RangeCircle, TheCircleHasDetailPointsPerWholeMetreOfRadiusStartingOnTheForwardAxis) {
    const LineRenderer& line = *visualizer->line;
    EXPECT_EQ(line.gameObject().name(), "Circle");
    EXPECT_FALSE(line.useWorldSpace);
    // The radius of 5.7 is cut to 5 for the number of points, but the points themselves lie at
    // 5.7. With 20 points, number 5 is at 90 degrees and number 10 at 180.
    ASSERT_EQ(line.positionCount(), 4 * 5);
    EXPECT_NEAR(line.GetPosition(0).z, 5.7f, 1e-5f);
    EXPECT_NEAR(line.GetPosition(0).x, 0.0f, 1e-5f);
    EXPECT_NEAR(line.GetPosition(5).x, 5.7f, 1e-5f) << "a quarter of the way round";
    EXPECT_NEAR(line.GetPosition(10).z, -5.7f, 1e-5f);
}

TEST_F(RangeCircle, TheAreaFollowsTheObjectAtTheCapsulesCentreAndTheOffsetHeight) {
    // The capsule's centre (1, 2, 3) replaces x and z, while the height stays the 0.5 that was
    // set.
    EXPECT_EQ(visualizer->offset, Vector3(1, 0.5f, 3));
    EXPECT_EQ(visualizer->areaTransform->parent(), nullptr) << "at the scene root";
    ship->transform().SetPosition({20, 0, 0});
    ship->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    engine.Frames(1, kFrame);
    const Vector3 at = visualizer->areaTransform->position();
    // A yaw of 90 degrees takes the offset (1, 0.5, 3) to (3, 0.5, -1), which is added to the
    // ship's x of 20.
    EXPECT_NEAR(at.x, 23.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
    EXPECT_NEAR(at.z, -1.0f, 1e-4f);
}

TEST_F(RangeCircle, TheColourFadesWithTheCountdownAndStaysAfterTheTargetIsGone) {
    EXPECT_EQ(Shown(), kNoTarget);
    GameObject& whale = GameObject::Create("whale");
    whale.SetTag("Whale");
    whale.transform().SetPosition({12, 0, 0});
    whale.AddComponent<BoxCollider>();
    whale.AddComponent<Rigidbody>().SetUseGravity(false);
    engine.Frames(4, kFrame);  // half the countdown
    EXPECT_NEAR(Shown().r, 0.5f, 1e-5f);
    EXPECT_NEAR(Shown().g, 0.5f, 1e-5f);
    engine.Frames(4, kFrame);
    ASSERT_NE(targeter->target(), nullptr);
    EXPECT_EQ(Shown(), kGotTarget);

    // Destroyed while locked: lost, but the countdown stays run out.
    Destroy(whale);
    engine.Frames(3, kFrame);
    EXPECT_EQ(targeter->target(), nullptr);
    EXPECT_EQ(Shown(), kGotTarget);
}

TEST_F(RangeCircle, TheAreaGoesWithTheVisualizer) {
    // The area is not a child of the ship, so destroying the ship does not remove it by itself;
    // the visualizer has to.
    Ref<Transform> area = visualizer->areaTransform;
    Destroy(*ship);
    engine.Frames(2, kFrame);
    EXPECT_FALSE(area);
}

}  // namespace
