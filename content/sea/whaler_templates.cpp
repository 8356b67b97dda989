#include "content/sea/whaler_templates.h"

#include "content/content_data.h"
#include "content/sea/model_parts.h"
#include "content/sea/ordnance_templates.h"
#include "content/sea/sea_templates.h"
#include "content/sea/vessel_templates.h"
#include "content/ui_kit.h"
#include "mission/death_effect.h"
#include "mission/death_score.h"
#include "mission/harpoon_launcher.h"
#include "mission/health.h"
#include "mission/nav_mesh_vehicle.h"
#include "mission/whaler_ai.h"
#include "platform/line_renderer.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "ship/ai_weapon_controller.h"
#include "ship/targeter.h"

#include <string>

namespace {

using namespace ModelParts;

using namespace Brinora;

constexpr float kBeam = 3.4f;     // metres
constexpr float kLength = 10.0f;  // metres: a catcher, smaller than the destroyer
constexpr float kKeel = -1.2f;    // the hull's box, as on the other vessels
constexpr float kTop = 2.2f;
constexpr float kMass = 1000.0f;

constexpr Color kRope{0.80f, 0.70f, 0.50f, 1.0f};  // hemp, visible on the blue sea
// A worn plank deck: from above the whaler reads rust and brown all over,
// where the warships read grey and the player's ship teal and cream.
constexpr Color kPlanks{0.58f, 0.40f, 0.26f, 1.0f};

void Look(GameObject& ship) {
    Shape("Hull", ship, PrimitiveMesh::Hull, {0.0f, -0.3f, 0.0f}, {kBeam, 1.8f, kLength}, kRust);
    Shape("Deck", ship, PrimitiveMesh::Box, {0.0f, 0.65f, 0.0f},
          {kBeam * 0.8f, 0.15f, kLength * 0.8f}, kPlanks);
    Shape("Wheelhouse", ship, PrimitiveMesh::Box, {0.0f, 1.5f, -kLength * 0.15f},
          {kBeam * 0.6f, 1.5f, kLength * 0.2f}, kRust);
    // A slipway at the stern, where the catch is hauled aboard.
    Shape("Slipway", ship, PrimitiveMesh::Box, {0.0f, 0.5f, -kLength * 0.42f},
          {kBeam * 0.5f, 0.1f, kLength * 0.16f}, kGunMetal);
    // The whaler's silhouette, which no warship has: a tall lookout mast with
    // its barrel and a hauling frame over the slipway.
    Shape("Lookout Mast", ship, PrimitiveMesh::Cylinder, {0.0f, 3.4f, kLength * 0.08f},
          {0.22f, 2.2f, 0.22f}, kDeck);
    Shape("Crow's Nest", ship, PrimitiveMesh::Cylinder, {0.0f, 5.4f, kLength * 0.08f},
          {0.8f, 0.35f, 0.8f}, kRope);
    for (const float side : {-1.0f, 1.0f}) {
        Shape(side < 0 ? "Frame Port" : "Frame Starboard", ship, PrimitiveMesh::Box,
              {side * kBeam * 0.38f, 1.9f, -kLength * 0.40f}, {0.2f, 2.6f, 0.2f}, kDeck);
    }
    Shape("Frame Beam", ship, PrimitiveMesh::Box, {0.0f, 3.2f, -kLength * 0.40f},
          {kBeam * 0.86f, 0.22f, 0.22f}, kDeck);
}

// The crane at the bow, the gun's turret; the muzzle carries the rope.
HarpoonLauncher& HarpoonCrane(GameObject& ship, const WhalerTuning& tuning) {
    GameObject& mount = Child("Crane Mount", ship, {0.0f, 1.0f, kLength * 0.35f});
    GameObject& crane =
        Shape("Crane", mount, PrimitiveMesh::Cylinder, {}, {0.8f, 0.4f, 0.8f}, kGunMetal);
    Shape("Jib", crane, PrimitiveMesh::Box, {0.0f, 0.5f, 0.9f}, {0.2f, 0.2f, 2.0f}, kGunMetal);
    GameObject& muzzle = Child("Harpoon Muzzle", crane, {0.0f, 0.5f, 1.9f});
    auto& rope = muzzle.AddComponent<LineRenderer>();
    rope.useWorldSpace = false;
    rope.SetPositionCount(2);
    // Wider than a real line, so the reel reads from the game camera's height.
    rope.startWidth = rope.endWidth = 0.3f;
    rope.startColor = rope.endColor = kRope;
    rope.SetEnabled(false);

    GameObject& anchor = Child("Whale Anchor", ship, {0.0f, 0.0f, -kLength * 0.5f});
    auto& gun = ship.AddComponent<HarpoonLauncher>();
    gun.turret = crane.transform();
    gun.ProjectilePoint = muzzle.transform();
    gun.turningSpeed = 120.0f;
    gun.turretYRotationRange = {-100.0f, 100.0f};
    gun.turretXRotationRange = {-30.0f, 10.0f};
    gun.FireRate = tuning.harpoonRate;
    gun.DamageAmt = tuning.harpoonDamage;
    gun.collIgnore = ship.GetComponent<BoxCollider>();
    gun.harpoonMask = 1u << SeaLayers::Whales;
    gun.tieWhaleSpeed = tuning.reelSpeed;
    gun.waitTImebfrPull = tuning.pauseBeforeReel;
    gun.retargetSpeed = tuning.retargetSeconds;
    gun.whaleTyingPoints = {anchor.transform()};
    ShotSound(ship, gun, {ClipNames::HarpoonShot});
    return gun;
}

}  // namespace

// Start-up order. Components start in the order they are added, and each
// subscribes as it starts, so the order below is also the order their
// listeners run in; it is a rule, not a habit:
// - Targeter, then AIWeaponController, then the HarpoonLauncher: the gun's
//   controller hears the sight's lock before the gun, so a whale the gun
//   turns down is not kept as the controller's target.
// - DeathEffect, then DeathScore, then WhalerAI: the whaler's score is booked
//   before its loss is counted and its whales are let go, so the score of the
//   whaler whose loss wins the mission is in the result that win shows;
//   WhalerAI itself subscribes the manager's count before its own release.
GameObject& BuildWhalerTemplate() {
    const WhalerTuning& tuning = Content().vessels.whaler;
    GameObject& ship = GameObject::Create(WhalerNames::Whaler);
    ship.SetTag(VesselNames::EnemyTag);
    auto& box = ship.AddComponent<BoxCollider>();
    box.SetSize({kBeam, kTop - kKeel, kLength});
    box.SetCenter({0.0f, (kTop + kKeel) * 0.5f, 0.0f});
    auto& body = ship.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(kMass);
    body.SetConstraints(RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    auto& health = ship.AddComponent<Health>();
    health.maxHealth = tuning.health;
    health.currHealth = tuning.health;
    Look(ship);

    auto& agent = ship.AddComponent<NavMeshAgent>();
    agent.speed = tuning.speed;
    agent.stoppingDistance = tuning.standOff;
    ship.AddComponent<NavMeshVehicle>();
    auto& sight = ship.AddComponent<CapsuleCollider>();
    sight.SetRadius(tuning.sight);
    sight.SetHeight(tuning.sight * 2.0f);
    sight.SetTrigger(true);
    auto& targeter = ship.AddComponent<Targeter>();
    targeter.targetTag = Tags::Whale;
    targeter.TrgtAcquireTime = tuning.lockSeconds;
    ship.AddComponent<AIWeaponController>();  // before the gun: the start-up order above
    HarpoonCrane(ship, tuning);

    ship.AddComponent<DeathEffect>().deathEffect = Resources::Load(OrdnanceNames::ShipExplosion);
    HitSounds(ship, ClipNames::HitVessel, 0.8f);
    // Before WhalerAI: the start-up order above.
    ship.AddComponent<DeathScore>().score = tuning.score;
    auto& ai = ship.AddComponent<WhalerAI>();
    ai.whaleTakeDistance = tuning.runDistance;
    ai.whaleTakePlyrDstnc = tuning.playerClearance;
    return ship;
}
