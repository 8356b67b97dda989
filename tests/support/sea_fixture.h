#pragma once

// A small sea for the weapon, vessel and player-ship tests: the five pools a
// fight draws on, registered under a PoolManager, and helpers for floating
// vessels. Frames are 1/20 s unless a test says otherwise, so reload and
// pause times of the tests add up in whole frames.
#include "mission/health.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "ship/bullet.h"
#include "ship/missile.h"
#include "ship/pool_handler.h"
#include "ship/pool_manager.h"
#include "ship/projectile.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace sea_fixture {

inline GameObject& BuildEffect() {
    GameObject& effect = GameObject::Create("Effect");
    effect.AddComponent<Brinora::LifeSpanObject>().maxLifeSpan = 0.5f;
    return effect;
}
inline GameObject& BuildTracer() {
    GameObject& tracer = GameObject::Create("Tracer");
    tracer.AddComponent<Brinora::Bullet>().speed = 200.0f;
    return tracer;
}
// A 1 kg body with a 0.2 m sphere gaining 1 m/s every physics step.
template <class Kind>
GameObject& BuildRocket() {
    GameObject& rocket = GameObject::Create("Rocket");
    rocket.AddComponent<Rigidbody>().SetUseGravity(false);
    rocket.AddComponent<SphereCollider>().SetRadius(0.2f);
    auto& projectile = rocket.AddComponent<Kind>();
    projectile.propulsiveForce = 1.0f;
    projectile.maxLifeSpan = 4.0f;
    return rocket;
}

// A pool of `size` copies of the template registered as `templateName`.
inline Brinora::PoolHandler& MakePool(const char* templateName, int size) {
    auto& pool =
        GameObject::Create(std::string(templateName) + "Pool").AddComponent<Brinora::PoolHandler>();
    pool.size = size;
    pool.PooledObject = Resources::Load(templateName);
    return pool;
}

}  // namespace sea_fixture

class SeaTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.05;

    SeaTest() {
        using namespace sea_fixture;
        Resources::Register("Effect", &BuildEffect);
        Resources::Register("Tracer", &BuildTracer);
        Resources::Register("Rocket", &BuildRocket<Brinora::Projectile>);
        Resources::Register("Missile", &BuildRocket<Brinora::Missile>);
        pools = &GameObject::Create("Pools").AddComponent<Brinora::PoolManager>();
        pools->MGBulletPool = MakePool("Tracer", 8);
        pools->bulletHitFXPool = MakePool("Effect", 8);
        pools->RocketPool = MakePool("Rocket", 8);
        pools->rocketHitFXPool = MakePool("Effect", 8);
        pools->MissilePool = MakePool("Missile", 4);
        engine.Frames(1, kFrame);
    }

    static Brinora::PoolHandler& MakePool(const char* templateName, int size) {
        return sea_fixture::MakePool(templateName, size);
    }
    // Objects of `pool` in use now.
    static int InUse(const Ref<Brinora::PoolHandler>& pool) {
        int used = 0;
        for (const Ref<GameObject>& object : pool->pool) used += object->activeSelf();
        return used;
    }
    // A floating 2 m box with a body and `hitPoints`, its hull collider and
    // Health on the one object.
    GameObject& Hull(const std::string& name, Vector3 position, int hitPoints = 100) {
        GameObject& hull = GameObject::Create(name);
        hull.transform().SetPosition(position);
        hull.AddComponent<BoxCollider>().SetSize({2, 2, 2});
        auto& body = hull.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetMass(1000.0f);
        auto& health = hull.AddComponent<Health>();
        health.maxHealth = hitPoints;
        health.currHealth = hitPoints;
        return hull;
    }
    // A child node of `parent` at `local`.
    static Transform& Node(const std::string& name, Transform& parent, Vector3 local = {}) {
        GameObject& node = GameObject::Create(name);
        node.transform().SetParent(&parent, false);
        node.transform().SetLocalPosition(local);
        return node.transform();
    }
    void Frames(int count) { engine.Frames(count, kFrame); }

    TestEngine engine;
    Brinora::PoolManager* pools = nullptr;
};
