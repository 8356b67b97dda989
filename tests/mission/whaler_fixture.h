#pragma once

// Whalers hunting the fixture's whales on a 200 m square of navigable sea,
// with the harpoon pool, the whales' register and the mission's singletons.
// The whales lie still at the surface unless a test lets them swim, and the
// player's ship waits far off in a corner.
#include "mission/harpoon_launcher.h"
#include "mission/nav_mesh_vehicle.h"
#include "mission/whaler_ai.h"
#include "platform/line_renderer.h"
#include "platform/navigation.h"
#include "ship/ai_weapon_controller.h"
#include "ship/bullet.h"
#include "ship/pool_handler.h"
#include "ship/pool_manager.h"
#include "ship/targeter.h"
#include "tests/mission/whale_fixture.h"
#include "tests/support/sea_fixture.h"

#include <memory>
#include <string>

namespace whaler_fixture {

inline GameObject& BuildHarpoon() {
    GameObject& harpoon = GameObject::Create("Harpoon");
    harpoon.AddComponent<Brinora::Bullet>().speed = 40.0f;
    return harpoon;
}
inline GameObject& BuildSplash() {
    GameObject& splash = GameObject::Create("Splash");
    splash.AddComponent<Brinora::LifeSpanObject>().maxLifeSpan = 0.2f;
    return splash;
}

}  // namespace whaler_fixture

class WhalerTest : public WhaleTest {
protected:
    static constexpr float kSeaHalf = 100.0f;

    WhalerTest() {
        using namespace whaler_fixture;
        manager = GameManager::instance.get();
        GameObject& sea = GameObject::Create("Sea");
        auto mesh = std::make_shared<CollisionMesh>();
        mesh->vertices = {{-kSeaHalf, 0, -kSeaHalf},
                          {-kSeaHalf, 0, kSeaHalf},
                          {kSeaHalf, 0, kSeaHalf},
                          {kSeaHalf, 0, -kSeaHalf}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        sea.AddComponent<MeshCollider>().SetMesh(mesh);
        sea.AddComponent<NavMeshSource>();
        NavMesh::Rebuild();

        Resources::Register("Harpoon", &BuildHarpoon);
        Resources::Register("Splash", &BuildSplash);
        auto& pools = GameObject::Create("Pools").AddComponent<Brinora::PoolManager>();
        pools.HarpoonPool = sea_fixture::MakePool("Harpoon", 8);
        pools.bulletHitFXPool = sea_fixture::MakePool("Splash", 8);

        player = &GameObject::Create("Player");
        player->SetTag(Tags::Player);
        player->transform().SetPosition({-90, 0, -90});
        manager->playerObject = player;
        route = &Point("Route", {0, 0, 0});
    }

    // A still whale breathing at the surface.
    Brinora::WhaleBehaviour& SurfacedWhale(const std::string& name, Vector3 position,
                                           int hitPoints = 100) {
        Brinora::WhaleBehaviour& whale = Whale(name, position, hitPoints);
        whale.movementSpeed = 0.0f;
        whale.isOnSurface = true;
        return whale;
    }

    // A whaler as the template builds one, in its component order, facing
    // north from `position`, its gun and rope on a mount at the bow and its
    // anchor at the stern.
    Brinora::WhalerAI& Whaler(const std::string& name, Vector3 position) {
        using namespace Brinora;
        GameObject& ship = GameObject::Create(name);
        ship.transform().SetPosition(position);
        ship.AddComponent<BoxCollider>().SetSize({3, 2, 8});
        auto& health = ship.AddComponent<Health>();
        health.maxHealth = 50;
        health.currHealth = 50;
        auto& agent = ship.AddComponent<NavMeshAgent>();
        agent.speed = 10.0f;
        agent.stoppingDistance = 8.0f;
        ship.AddComponent<NavMeshVehicle>();
        auto& sight = ship.AddComponent<CapsuleCollider>();
        sight.SetRadius(40.0f);
        sight.SetHeight(80.0f);
        sight.SetTrigger(true);
        auto& targeter = ship.AddComponent<Targeter>();
        targeter.targetTag = Tags::Whale;
        targeter.TrgtAcquireTime = 0.1f;
        ship.AddComponent<AIWeaponController>();

        Transform& mount = Point(name + " Crane", position + Vector3{0, 1, 3}, &ship.transform());
        Transform& muzzle = Point(name + " Muzzle", position + Vector3{0, 1, 4}, &mount);
        muzzle.gameObject().AddComponent<LineRenderer>();
        Transform& anchor =
            Point(name + " Anchor", position + Vector3{0, 0, -4}, &ship.transform());
        auto& gun = ship.AddComponent<HarpoonLauncher>();
        gun.turret = mount;
        gun.ProjectilePoint = muzzle;
        gun.turningSpeed = 720.0f;
        gun.turretYRotationRange = {-180.0f, 180.0f};
        gun.harpoonMask = Physics::kDefaultRaycastLayers;
        gun.FireRate = 1.0f;
        gun.DamageAmt = 5;
        gun.tieWhaleSpeed = 10.0f;
        gun.waitTImebfrPull = 0.5f;
        gun.retargetSpeed = 3.0f;
        gun.whaleTyingPoints = {anchor};

        auto& ai = ship.AddComponent<WhalerAI>();
        ai.WayPointsParent = *route;
        ai.whaleTakeDistance = 30.0f;
        ai.whaleTakePlyrDstnc = 50.0f;
        return ai;
    }
    static Brinora::HarpoonLauncher& Gun(Brinora::WhalerAI& whaler) {
        return *whaler.GetComponent<Brinora::HarpoonLauncher>();
    }
    static LineRenderer& Rope(Brinora::WhalerAI& whaler) {
        return *Gun(whaler).ProjectilePoint->gameObject().GetComponent<LineRenderer>();
    }
    // Whether `whale` hangs from `whaler`'s hull.
    static bool HangsFrom(const Brinora::WhaleBehaviour& whale, const Brinora::WhalerAI& whaler) {
        return whale.isTied() && whale.GetComponentInParent<Brinora::WhalerAI>() == &whaler;
    }
    // Runs frames until `done` holds after one, or `seconds` pass; whether it held.
    template <class Done>
    bool StepUntil(Done done, double seconds = 20.0) {
        for (int frame = 0; frame < static_cast<int>(seconds / kStep); ++frame) {
            Steps(1);
            if (done()) return true;
        }
        return false;
    }

    GameManager* manager = nullptr;
    GameObject* player = nullptr;
    Transform* route = nullptr;
};
