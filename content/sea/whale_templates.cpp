#include "content/sea/whale_templates.h"

#include "content/content_data.h"
#include "content/sea/sea_templates.h"
#include "content/ui_kit.h"
#include "mission/health.h"
#include "mission/whale_behaviour.h"
#include "mission/whale_effects.h"
#include "mission/whale_group.h"
#include "mission/whale_healer.h"
#include "mission/whale_targeter.h"
#include "platform/animation.h"
#include "platform/line_renderer.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Brinora;

// Lighter than a real whale's grey, so a back in the deep blue reads at a glance.
constexpr Color kSkin{0.40f, 0.46f, 0.54f, 1.0f};
constexpr Color kBelly{0.80f, 0.83f, 0.86f, 1.0f};
constexpr Color kBlow{0.92f, 0.96f, 1.0f, 0.75f};
constexpr Color kBlowEnd{0.92f, 0.96f, 1.0f, 0.0f};
constexpr Color kBlood{0.62f, 0.04f, 0.05f, 0.85f};
constexpr Color kBloodEnd{0.45f, 0.02f, 0.03f, 0.0f};
// A light teal: the organisation's colour, light enough to stand out of the
// sea by lightness alone, as it must for a player who cannot tell its hue.
constexpr Color kHealerRing{0.35f, 0.95f, 0.85f, 1.0f};

GameObject& Part(const char* name, Transform& parent, PrimitiveMesh mesh, Vector3 local,
                 Vector3 scale, Color color) {
    GameObject& part = GameObject::Create(name);
    part.transform().SetParent(&parent, false);
    part.transform().SetLocalPosition(local);
    part.transform().SetLocalScale(scale);
    auto& renderer = part.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
    return part;
}

// A looping spray that the whale's effects switch on and off.
ParticleSystem& Spray(const char* name, Transform& parent, Vector3 local, float pitch) {
    GameObject& spray = GameObject::Create(name);
    spray.transform().SetParent(&parent, false);
    spray.transform().SetLocalPosition(local);
    spray.transform().SetLocalRotation(Quaternion::Euler(pitch, 0.0f, 0.0f));
    auto& particles = spray.AddComponent<ParticleSystem>();
    particles.playOnAwake = false;
    particles.loop = true;
    particles.duration = 1.0f;
    return particles;
}

// Swims, rises, lies hurt and is tied: the look has no bones, so the states
// carry the parameters the behaviour writes and nothing more.
std::shared_ptr<const AnimatorController> WhaleController() {
    static const auto controller = [] {
        auto made = std::make_shared<AnimatorController>();
        made->name = "Whale";
        made->states = {{"Swim", 2.0f, true}, {"Hurt", 1.0f, true}, {"Tied", 1.0f, true}};
        made->defaultState = "Swim";
        made->transitions = {{"", "Hurt", {{AnimatorCondition::Kind::Trigger, "hurt"}}, false},
                             {"", "Tied", {{AnimatorCondition::Kind::Trigger, "Tie"}}, false}};
        return made;
    }();
    return controller;
}

GameObject& HealingZone(const HealerLayout& healer, int index) {
    GameObject& zone = GameObject::Create("HealingZone " + std::to_string(index));
    zone.transform().SetPosition(healer.centre);
    auto& volume = zone.AddComponent<BoxCollider>();
    // Deep enough to hold a swimming whale as well as one at the surface.
    volume.SetSize({healer.size, 12.0f, healer.size});
    volume.SetTrigger(true);
    zone.AddComponent<WhaleHealer>().healingTime = Content().healers.secondsPerPoint;
    // A teal ring on the water shows where wounded whales are treated.
    constexpr int kRingPoints = 40;
    auto& ring = zone.AddComponent<LineRenderer>();
    ring.loop = true;
    ring.startWidth = ring.endWidth = 0.8f;
    ring.startColor = ring.endColor = kHealerRing;
    ring.SetPositionCount(kRingPoints);
    const float radius = healer.size * 0.5f;
    for (int i = 0; i < kRingPoints; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRingPoints;
        ring.SetPosition(
            i, healer.centre + Vector3{std::cos(angle) * radius, 0.4f, std::sin(angle) * radius});
    }
    return zone;
}

void Pod(const PodLayout& pod, int index, const GameObject& whaleTemplate) {
    const WhaleTuning& tuning = Content().whales;
    const std::string name = "Pod " + std::to_string(index);
    GameObject& route = GameObject::Create(name + " Route");
    route.transform().SetPosition(pod.route.front());
    for (std::size_t i = 1; i < pod.route.size(); ++i) {
        GameObject& point = GameObject::Create("Waypoint " + std::to_string(i));
        point.transform().SetParent(&route.transform(), false);
        point.transform().SetPosition(pod.route[i]);
    }
    auto& group = GameObject::Create(name).AddComponent<WhaleGroup>();
    group.WayPointParent = route.transform();
    const Quaternion heading = Quaternion::Euler(0.0f, pod.headingDegrees, 0.0f);
    for (int i = 0; i < pod.whales; ++i) {
        // The last whale of the list leads first: it starts on the pod's
        // start and heads for the route. The others fan out behind it,
        // alternating sides, and keep those stations in its frame.
        const int follower = pod.whales - 2 - i;
        Vector3 station;
        if (follower >= 0) {
            const float rank = static_cast<float>(follower / 2 + 1);
            station = {(follower % 2 == 0 ? 1.0f : -1.0f) * tuning.stationSide * rank, 0.0f,
                       -tuning.stationBehind * rank};
        }
        // The row gives where on the sea; a pod always starts at swimming depth.
        const Vector3 start{pod.start.x, tuning.swimmingDepth, pod.start.z};
        auto& whale = Instantiate(*whaleTemplate.GetComponent<WhaleBehaviour>(),
                                  start + heading * station, heading);
        whale.gameObject().SetName(name + " Whale " + std::to_string(i + 1));
        whale.offset = station;
        group.whales.emplace_back(whale);
    }
}

}  // namespace

GameObject& BuildWhaleTemplate() {
    const WhaleTuning& tuning = Content().whales;
    GameObject& whale = GameObject::Create(WhaleNames::Whale);
    whale.SetTag(Tags::Whale);
    // On its own layer, which the player's machine guns leave out: bullets
    // pass a whale by, while rockets and missiles still hurt it.
    whale.SetLayer(SeaLayers::Whales);
    whale.transform().SetPosition({0.0f, tuning.swimmingDepth, 0.0f});
    auto& hull = whale.AddComponent<CapsuleCollider>();
    hull.SetDirection(CapsuleCollider::Axis::Z);
    hull.SetRadius(1.1f);
    hull.SetHeight(8.0f);
    auto& body = whale.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetIsKinematic(true);  // it goes where its behaviour asks, never pushed off course
    whale.AddComponent<Animator>().controller = WhaleController();
    auto& health = whale.AddComponent<Health>();
    health.maxHealth = tuning.health;
    health.currHealth = tuning.health;

    Transform& root = whale.transform();
    Part("Body", root, PrimitiveMesh::Sphere, {}, {2.4f, 2.0f, 8.0f}, kSkin);
    Part("Belly", root, PrimitiveMesh::Sphere, {0.0f, -0.45f, 0.4f}, {1.9f, 1.3f, 6.4f}, kBelly);
    Part("Tail", root, PrimitiveMesh::Sphere, {0.0f, 0.1f, -4.3f}, {0.9f, 0.8f, 3.2f}, kSkin);
    Part("Flukes", root, PrimitiveMesh::Box, {0.0f, 0.15f, -6.0f}, {4.2f, 0.22f, 1.2f}, kSkin);
    Part("Fin L", root, PrimitiveMesh::Box, {-1.5f, -0.5f, 1.4f}, {1.8f, 0.15f, 0.8f}, kSkin);
    Part("Fin R", root, PrimitiveMesh::Box, {1.5f, -0.5f, 1.4f}, {1.8f, 0.15f, 0.8f}, kSkin);

    GameObject& tie = GameObject::Create("TyingPoint");
    tie.transform().SetParent(&root, false);
    tie.transform().SetLocalPosition({0.0f, 0.3f, -5.2f});  // ropes go round the tail stock

    ParticleSystem& blow = Spray("Blow", root, {0.0f, 1.0f, 2.6f}, -90.0f);
    blow.rateOverTime = 30.0f;
    blow.startLifetime = 1.1f;
    blow.startSpeed = 5.0f;
    blow.spread = 10.0f;
    blow.startSize = 0.5f;
    blow.endSize = 1.8f;
    blow.startColor = kBlow;
    blow.endColor = kBlowEnd;
    blow.gravityModifier = 0.3f;
    blow.maxParticles = 48;
    ParticleSystem& blood = Spray("Blood", root, {0.0f, 0.6f, 0.0f}, -90.0f);
    blood.rateOverTime = 8.0f;
    blood.startLifetime = 2.5f;
    blood.startSpeed = 0.6f;
    blood.spread = 180.0f;
    blood.startSize = 1.5f;
    blood.endSize = 5.0f;
    blood.startColor = kBlood;
    blood.endColor = kBloodEnd;
    blood.maxParticles = 32;

    auto& behaviour = whale.AddComponent<WhaleBehaviour>();
    behaviour.stoppingDistance = tuning.arrivalDistance;
    behaviour.movementSpeed = tuning.swimSpeed;
    behaviour.depthMoveSpeed = tuning.depthEasing;
    behaviour.turnSpeed = tuning.turnPerStep;
    behaviour.turnDampTime = tuning.turnDampTime;
    behaviour.swimmingDepth = tuning.swimmingDepth;
    behaviour.breathingDepth = tuning.breathingDepth;
    behaviour.breathTime = tuning.breathSeconds;
    behaviour.breathingTime = tuning.breathingSeconds;
    behaviour.bleedOffSpeed = tuning.bleedPerSecond;
    behaviour.tyingPoint = tie.transform();
    behaviour.obstacleMask = 1u << LayerMask::NameToLayer(Layers::Default);
    behaviour.obstacleAvoidanceDistance = tuning.obstacleProbe;
    behaviour.obstcleDtctionFrqncy = tuning.obstacleInterval;
    // A whale let off a rope stays level and turns only about the vertical.
    behaviour.mass = tuning.adriftMass;
    behaviour.drag = tuning.adriftDrag;
    behaviour.angularDrag = tuning.adriftAngularDrag;
    behaviour.constraints =
        RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    auto& effects = whale.AddComponent<WhaleEffects>();
    effects.blow = blow;
    effects.blood = blood;
    return whale;
}

void PlaceWhales(const OceanRow& row) {
    if (row.pods.empty()) return;
    GameObject* original = Resources::Load(WhaleNames::Whale);
    if (!original) {
        Log::Error("Ocean: no \"", WhaleNames::Whale, "\" template; the sea has no whales");
        return;
    }
    for (std::size_t i = 0; i < row.healers.size(); ++i) {
        HealingZone(row.healers[i], static_cast<int>(i + 1));
    }
    for (std::size_t i = 0; i < row.pods.size(); ++i) {
        Pod(row.pods[i], static_cast<int>(i + 1), *original);
    }
    // It takes every whale of the scene when it wakes, after the pods are built.
    GameObject::Create("WhaleTargeter").AddComponent<WhaleTargeter>();
}
