// The playing area on real trigger contacts: a hull of two colliders leaving
// and coming back, the grace countdown, and a ship that starts outside.
#include "mission/mission_area.h"

#include "platform/physics.h"
#include "progress/global_functions.h"
#include "tests/mission/mission_fixture.h"

#include <gtest/gtest.h>

namespace {

class MissionAreaTest : public MissionTest {
protected:
    static constexpr double kFrame = 0.05;

    MissionAreaTest() {
        // Bow and stern: two colliders of the ship's own object.
        ship.AddComponent<BoxCollider>().SetCenter({3, 0, 0});
        ship.AddComponent<BoxCollider>().SetCenter({-3, 0, 0});
        body = &ship.AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        // A boom over the water: a child's collider, which never counts.
        GameObject& boom = GameObject::Create("Boom");
        boom.transform().SetParent(&ship.transform(), false);
        boom.AddComponent<SphereCollider>().SetRadius(60.0f);
    }

    MissionArea& Area(Vector3 shipStart) {
        body->MovePosition(shipStart);
        ship.transform().SetPosition(shipStart);
        GameObject& object = GameObject::Create("MissionArea");
        auto& volume = object.AddComponent<BoxCollider>();
        volume.SetSize({100, 20, 100});
        volume.SetTrigger(true);
        auto& area = object.AddComponent<MissionArea>();
        area.timeAllowedOutSide = 2.0f;
        area.playerLeftArea.AddListener([this] { ++left; });
        area.playerEnteredArea.AddListener([this] { ++entered; });
        return area;
    }
    // Sails the ship to x = `x` over one step and runs `frames` frames.
    void SailTo(float x, int frames = 2) {
        body->MovePosition({x, 0, 0});
        engine.Frames(frames, kFrame);
    }

    Rigidbody* body = nullptr;
    int left = 0;
    int entered = 0;
};

TEST_F(MissionAreaTest, AHullOfTwoCollidersLeavesOnceAndComesBackWithFullGrace) {
    MissionArea& area = Area({0, 0, 0});
    engine.Frames(2, kFrame);
    EXPECT_EQ(area.playerCollidersInside(), 2);
    EXPECT_FALSE(area.playerOutside);
    entered = 0;

    SailTo(50.0f);  // astride the edge: the bow is out, the stern still in
    EXPECT_EQ(area.playerCollidersInside(), 1);
    EXPECT_EQ(left, 0);
    SailTo(80.0f);  // clear of it, the boom still over the area
    EXPECT_EQ(area.playerCollidersInside(), 0);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(area.playerOutside);

    engine.Frames(20, kFrame);
    EXPECT_NEAR(area.timeCntr, 2.0f - 1.1f, 1e-3f) << "counting from the frame it left";
    SailTo(0.0f);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(area.playerOutside);
    EXPECT_FLOAT_EQ(area.timeCntr, 2.0f);
    engine.Frames(60, kFrame);
    EXPECT_FALSE(manager->decided());

    SailTo(80.0f);
    engine.Frames(30, kFrame);
    EXPECT_FALSE(manager->decided()) << "a new exit gets the whole grace again";
    EXPECT_EQ(left, 2);
}

TEST_F(MissionAreaTest, StayingOutFailsTheMissionOnceAndTheCounterFallsOn) {
    MissionArea& area = Area({0, 0, 0});
    engine.Frames(2, kFrame);
    results->NumZOVDmg = 10;
    SailTo(80.0f);
    engine.Frames(34, kFrame);
    EXPECT_FALSE(manager->decided()) << "1.8 s out of 2";
    engine.Frames(6, kFrame);
    EXPECT_TRUE(manager->decided());
    EXPECT_EQ(results->RsltTxt->text, results->RsltStrng);
    engine.Frames(40, kFrame);
    EXPECT_EQ(GlobalFunctions::GetZORODamage(), 10) << "booked once";
    EXPECT_LT(area.timeCntr, -1.5f);
}

TEST_F(MissionAreaTest, AShipStartingOutsideIsCountedDownFromTheStart) {
    MissionArea& area = Area({150, 0, 0});
    engine.Frames(2, kFrame);
    EXPECT_TRUE(area.playerOutside);
    EXPECT_EQ(left, 1);
    EXPECT_LT(area.timeCntr, 2.0f);
    SailTo(0.0f);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(area.playerOutside);
}

}  // namespace
