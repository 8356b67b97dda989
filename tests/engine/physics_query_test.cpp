// Ray casts and layer names against the real Bullet world.
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own TestEngine, so colliders made in one test are gone in the next. Boxes are
// built through the real component path, and the queries go through the static Physics calls.
class PhysicsQueries : public ::testing::Test {
protected:
    // No Rigidbody is added, so a hit on such a box reports none. The size stays at the default of
    // one unit a side: the box at z = 5 in the first test is met at 4.5.
    Collider& Box(const std::string& name, Vector3 position, int layer = 0, bool trigger = false) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetTrigger(trigger);
        return box;
    }

    TestEngine engine;
};

TEST_F(PhysicsQueries, ARayReportsOnlyTheNearestHitWithItsPointDistanceAndCollider) {
    Collider& near = Box("near", {0, 0, 5});
    Box("far", {0, 0, 10});
    RaycastHit hit;
    // The direction has length 2 on purpose. Distance is still measured in world units, 5 - 0.5 =
    // 4.5, so the ray has to normalise its direction first; unnormalised it would report 2.25.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100.0f));
    EXPECT_EQ(hit.collider.get(), &near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(hit.rigidbody);
}

TEST_F(PhysicsQueries, ResizingOneColliderLeavesTheOthersOfItsSizeAsTheyWere) {
    // Colliders of one size may share a Bullet shape; a resize must reach only its own.
    auto& grown = static_cast<BoxCollider&>(Box("grown", {0, 0, 0}));
    Box("kept", {10, 0, 0});
    GameObject& moving = GameObject::Create("moving");
    moving.transform().SetPosition({20, 0, 0});
    moving.AddComponent<Rigidbody>().SetUseGravity(false);
    moving.AddComponent<BoxCollider>();
    RaycastHit hit;
    // A query before the resize makes sure the shapes exist, so the resize below changes a shape
    // in use and not just a size read later.
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 100.0f));  // every shape built

    grown.SetSize({4, 1, 1});

    // At x = 1.5 the ray misses a box of the default half width 0.5 but meets one that is 4 wide
    // and reaches x = 2.
    EXPECT_TRUE(Physics::Raycast({1.5f, 5, 0}, {0, -1, 0}, hit, 100.0f)) << "grown";
    EXPECT_EQ(hit.collider.get(), &grown);
    for (const float x : {10.0f, 20.0f}) {
        // An offset of 0.4 lies inside the default half width. An offset of 1.5 would hit only if
        // this box had grown to width 4 as well.
        EXPECT_TRUE(Physics::Raycast({x + 0.4f, 5, 0}, {0, -1, 0}, hit, 100.0f)) << x;
        EXPECT_FALSE(Physics::Raycast({x + 1.5f, 5, 0}, {0, -1, 0}, hit, 100.0f))
            << "the collider at " << x << " kept its size";
    }
}

TEST_F(PhysicsQueries, MaskedLayersTriggersAndFarCollidersAreNotHit) {
    const int water = LayerMask::NameToLayer("Water");
    Box("wave", {0, 0, 3}, water);
    Box("zone", {0, 0, 4}, 0, true);
    Collider& hull = Box("hull", {0, 0, 8});
    RaycastHit hit;

    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, ~LayerMask::GetMask({"Water"})));
    EXPECT_EQ(hit.collider.get(), &hull) << "past the masked layer and the trigger";
    // The hull's near face is at 7.5, so a 7.0 ray stops short of it once the water is masked out.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 7.0f, ~LayerMask::GetMask({"Water"})));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 7.0f))
        << "the water is hit when not masked";
    EXPECT_EQ(hit.collider->name(), "wave");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction, no hit";
}

TEST_F(PhysicsQueries, ARayFromInsideAColliderPassesOutOfIt) {
    // A gun's ray starts inside its own ship.
    Box("ship", {0, 0, 0});
    Collider& target = Box("target", {0, 0, 6});
    RaycastHit hit;
    // The origin is the ship's centre, yet the first hit is the target's face at z = 5.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.collider.get(), &target);
}

TEST_F(PhysicsQueries, ABodyIsHitThroughTheColliderOfTheChildThatWasStruck) {
    GameObject& ship = GameObject::Create("ship");
    ship.AddComponent<Rigidbody>().SetUseGravity(false);
    ship.AddComponent<BoxCollider>();
    GameObject& cabin = GameObject::Create("cabin");
    cabin.transform().SetParent(&ship.transform());
    // The offset is relative to the ship, so the cabin spans y 1.5 to 2.5 while the ship's own box
    // ends at 0.5. A ray at y = 2 can meet only the cabin.
    cabin.transform().SetLocalPosition({0, 2, 0});
    cabin.SetLayer(9);
    auto& cabinBox = cabin.AddComponent<BoxCollider>();
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast({0, 2, -5}, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider.get(), &cabinBox);
    // The cabin has no Rigidbody of its own, so the hit names its parent's.
    EXPECT_EQ(hit.rigidbody.get(), ship.GetComponent<Rigidbody>());
    EXPECT_FALSE(Physics::Raycast({0, 2, -5}, {0, 0, 1}, hit, 20.0f, ~(1u << 9)))
        << "the cabin's layer is masked";
    // The same mask still lets the ship through: each collider is filtered by the layer of its own
    // object, not by that of the body it belongs to.
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 20.0f, ~(1u << 9)));
    EXPECT_EQ(hit.collider->name(), "ship");
}

TEST_F(PhysicsQueries, LayersAreFoundByNameAndGameLayersCanBeNamed) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water"}), (1u << 0) | (1u << 4));

    EXPECT_TRUE(LayerMask::SetLayerName(12, "Whales"));
    EXPECT_EQ(LayerMask::GetMask({"Whales"}), 1u << 12);
    {
        // The capture covers only this block, so the counts are exact: one error for each refused
        // name and one warning for the unknown one.
        LogCapture log;
        EXPECT_FALSE(LayerMask::SetLayerName(4, "Sea")) << "built-in names stay";
        EXPECT_FALSE(LayerMask::SetLayerName(13, "Whales")) << "a name names one layer";
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        // An unknown name adds no bit to the mask; its index of -1 must not be used as a shift.
        EXPECT_EQ(LayerMask::GetMask({"Nowhere"}), 0u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

}  // namespace
