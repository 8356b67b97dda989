// Rules of the sea that look odd but are the game's: each is one row, so a
// later change of mind is a one-line edit of the expected value.
#include "mission/enemy_ship.h"
#include "mission/fluid_dynamic_vehicle.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "ship/player_ship_controller.h"
#include "tests/support/sea_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Brinora;

class StatedBehaviours : public SeaTest {
protected:
    GameObject& Boat(Vector3 position) {
        GameObject& boat = Hull("boat", position);
        auto& hull = boat.AddComponent<FluidDynamicVehicle>();
        hull.minDrag = 0.5f;
        hull.maxDrag = 2.0f;
        return boat;
    }
    // The drag the hull or missile gives itself drifting at `velocity`.
    float DragDrifting(GameObject& body, Vector3 velocity) {
        Frames(1);
        body.GetComponent<Rigidbody>()->SetVelocity(velocity);
        engine.Frames(1, 0.02);
        return body.GetComponent<Rigidbody>()->drag();
    }
    float Measure(const char* row) {
        const std::string name = row;
        if (name == "hull drifting right") return DragDrifting(Boat({}), {5, 0, 0});
        if (name == "hull drifting left") return DragDrifting(Boat({}), {-5, 0, 0});
        if (name == "missile drifting right" || name == "missile drifting left") {
            GameObject& target = Hull("target", {0, 0, 50});
            auto& missile = *pools->MissilePool->GetPooledObject()->GetComponent<Missile>();
            missile.minDrag = 0.5f;
            missile.maxDrag = 2.0f;
            missile.Fire(&target.transform(), 1, nullptr);
            const float side = name == "missile drifting right" ? 5.0f : -5.0f;
            return DragDrifting(missile.gameObject(), {side, 0, 0});
        }
        if (name == "escort turn 2 degrees off the bow") {
            Hull("player", {std::tan(2.0f * 3.14159265f / 180.0f) * 100.0f, 0, 100})
                .SetTag("Player");
            auto& escort = Boat({}).AddComponent<EnemyShip>();
            Frames(3);
            return escort.desiredTurnSpeed;
        }
        GameObject& ship = Boat({});
        auto& controller = ship.AddComponent<PlayerShipController>();
        if (name == "keyboard diagonal throttle") {
            Input::SetAxis(InputNames::Horizontal, 1);
            Input::SetAxis(InputNames::Vertical, 1);
            Frames(2);
            return ship.GetComponent<FluidDynamicVehicle>()->throttle;
        }
        if (name == "astern: stick right turns right") {
            controller.dir = -1;
            Input::SetAxis(InputNames::Horizontal, 1);
            Frames(2);
            return ship.GetComponent<FluidDynamicVehicle>()->turn;
        }
        ADD_FAILURE() << "no such row";
        return 0;
    }
};

TEST_F(StatedBehaviours, Table) {
    struct Row {
        const char* name;
        float expected;
    } rows[] = {
        {"hull drifting right", 2.0f},     // maxDrag
        {"hull drifting left", 0.5f},      // minDrag: no drag from a leftward drift
        {"missile drifting right", 2.0f},  // likewise for a homing missile
        {"missile drifting left", 0.5f},
        {"escort turn 2 degrees off the bow", 1.0f},  // degrees clamped to ±1: full rudder
        {"keyboard diagonal throttle", 1.41421f},     // the stick's length is not clamped
        {"astern: stick right turns right", 1.0f},    // the same turn rule ahead and astern
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(Measure(row.name), row.expected, 1e-3f);
        Input::SetAxis(InputNames::Horizontal, 0);
        Input::SetAxis(InputNames::Vertical, 0);
        for (GameObject* object :
             {GameObject::Find("boat"), GameObject::Find("target"), GameObject::Find("player")}) {
            if (object) Destroy(*object);
        }
        Frames(1);
    }
    // The escort idling on its last set-points and the AI guns firing beyond
    // their yaw range are pinned where those are tested, on longer runs.
}

}  // namespace
