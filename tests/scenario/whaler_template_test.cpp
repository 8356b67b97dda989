// The whaler as authored: what its root carries, and in which order, since
// the order of its components decides who hears the sight's lock first and
// who hears its death first.
#include "content/build_list.h"
#include "content/sea/whaler_templates.h"
#include "mission/death_score.h"
#include "mission/harpoon_launcher.h"
#include "mission/health.h"
#include "mission/nav_mesh_vehicle.h"
#include "mission/whaler_ai.h"
#include "platform/line_renderer.h"
#include "platform/scene.h"
#include "ship/ai_weapon_controller.h"
#include "ship/targeter.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Brinora;

// Position of the first component of type T on `object`, or -1.
template <class T>
int IndexOf(const GameObject& object) {
    const std::vector<std::unique_ptr<Component>>& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (dynamic_cast<const T*>(components[i].get())) return static_cast<int>(i);
    return -1;
}

TEST(WhalerTemplate, ItsControllerHearsTheLockBeforeTheGunAndItsBehaviourComesLast) {
    TestEngine engine{GameBuildList()};
    for (const TemplateEntry& entry : GameTemplates()) Resources::Register(entry.name, entry.build);
    GameObject* whaler = Resources::Load(WhalerNames::Whaler);
    ASSERT_NE(whaler, nullptr);
    const int targeter = IndexOf<Targeter>(*whaler);
    const int controller = IndexOf<AIWeaponController>(*whaler);
    const int gun = IndexOf<HarpoonLauncher>(*whaler);
    const int behaviour = IndexOf<WhalerAI>(*whaler);
    for (int index : {IndexOf<Health>(*whaler), IndexOf<NavMeshVehicle>(*whaler), targeter,
                      controller, gun, behaviour})
        EXPECT_GE(index, 0);
    // A whale the gun turns down inside the lock's raise must not be left
    // behind as the controller's target, so the controller hears it first.
    EXPECT_LT(controller, gun);
    EXPECT_LT(targeter, controller);
    // The damage score books the kill before the behaviour counts it and lets
    // the whales go: nothing after the behaviour listens to the death.
    const int score = IndexOf<DeathScore>(*whaler);
    EXPECT_GE(score, 0);
    EXPECT_LT(score, behaviour);
    EXPECT_EQ(behaviour, static_cast<int>(whaler->components().size()) - 1);

    const HarpoonLauncher& launcher = *whaler->GetComponent<HarpoonLauncher>();
    ASSERT_TRUE(launcher.ProjectilePoint);
    auto* rope = launcher.ProjectilePoint->gameObject().GetComponent<LineRenderer>();
    ASSERT_NE(rope, nullptr) << "the rope is drawn from the muzzle";
    EXPECT_FALSE(rope->enabled());
    ASSERT_FALSE(launcher.whaleTyingPoints.empty());
    EXPECT_TRUE(launcher.whaleTyingPoints[0]);
}

}  // namespace
