#pragma once

// Whales on real physics steps of 0.02 s, one step a frame, with the
// mission's singletons present unless a test takes them away.
#include "hud/world_ui.h"
#include "mission/game_manager.h"
#include "mission/health.h"
#include "mission/result_screen.h"
#include "mission/whale_behaviour.h"
#include "mission/whale_targeter.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

class WhaleTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    WhaleTest() {
        GameObject::Create("GameManager").AddComponent<GameManager>();
        results = &GameObject::Create("ResultScreen").AddComponent<ResultScreen>();
        GameObject::Create("WorldUI").AddComponent<WorldUI>();
    }

    // A whale as the sea has them: tagged, a solid collider and a kinematic
    // body on its own object, a look and a tying point below it. It swims
    // north at 3 m depth unless told.
    Brinora::WhaleBehaviour& Whale(const std::string& name, Vector3 position, int hitPoints = 10) {
        GameObject& whale = GameObject::Create(name);
        whale.SetTag(Tags::Whale);
        whale.transform().SetPosition(position);
        whale.AddComponent<SphereCollider>().SetRadius(1.0f);
        auto& body = whale.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetIsKinematic(true);
        whale.AddComponent<Animator>();
        auto& health = whale.AddComponent<Health>();
        health.maxHealth = hitPoints;
        health.currHealth = hitPoints;
        GameObject& look = GameObject::Create("Body");
        look.transform().SetParent(&whale.transform(), false);
        look.AddComponent<MeshRenderer>().mesh = PrimitiveMesh::Capsule;
        GameObject& flukes = GameObject::Create("Flukes");
        flukes.transform().SetParent(&look.transform(), false);
        flukes.AddComponent<MeshRenderer>();
        GameObject& tie = GameObject::Create("TyingPoint");
        tie.transform().SetParent(&whale.transform(), false);
        tie.transform().SetLocalPosition({0, 0, 2});
        auto& behaviour = whale.AddComponent<Brinora::WhaleBehaviour>();
        behaviour.tyingPoint = tie.transform();
        behaviour.movementSpeed = 3.0f;
        behaviour.swimmingDepth = -3.0f;
        behaviour.breathingDepth = 0.0f;
        behaviour.breathTime = 100.0f;
        behaviour.bleedOffSpeed = 0.0f;
        behaviour.turnSpeed = 2.0f;
        return behaviour;
    }
    // The register, made after the whales so that it finds them on waking.
    Brinora::WhaleTargeter& Register() {
        return GameObject::Create("WhaleTargeter").AddComponent<Brinora::WhaleTargeter>();
    }
    static Transform& Point(const std::string& name, Vector3 position,
                            Transform* parent = nullptr) {
        GameObject& point = GameObject::Create(name);
        point.transform().SetParent(parent, false);
        point.transform().SetPosition(position);
        return point.transform();
    }
    static Health& HealthOf(Brinora::WhaleBehaviour& whale) {
        return *whale.GetComponent<Health>();
    }
    static int Bodies(const Brinora::WhaleBehaviour& whale) {
        std::vector<Rigidbody*> bodies;
        whale.gameObject().GetComponents(bodies);
        return static_cast<int>(bodies.size());
    }
    void Steps(int count) { engine.Frames(count, kStep); }

    TestEngine engine;
    ResultScreen* results = nullptr;
};
