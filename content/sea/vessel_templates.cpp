#include "content/sea/vessel_templates.h"

#include "content/content_data.h"
#include "content/sea/model_parts.h"
#include "content/sea/ordnance_templates.h"
#include "content/sea/sea_templates.h"
#include "content/synth_clips.h"
#include "content/ui_kit.h"
#include "mission/death_effect.h"
#include "mission/destroyer_ai.h"
#include "mission/enemy_ship.h"
#include "mission/fluid_dynamic_vehicle.h"
#include "mission/health.h"
#include "mission/helicopter.h"
#include "mission/hit_sound.h"
#include "mission/way_point_vehicle_ai.h"
#include "platform/audio.h"
#include "platform/curve.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "progress/store_keys.h"
#include "ship/ai_weapon_controller.h"
#include "ship/machine_gun.h"
#include "ship/missile_launcher.h"
#include "ship/multi_rocket_launcher.h"
#include "ship/player_gun_controller.h"
#include "ship/player_missile_launcher.h"
#include "ship/player_ship_controller.h"
#include "ship/pointer_aim.h"
#include "ship/rotating_turret.h"
#include "ship/ship_audio.h"
#include "ship/target_area_visualizer.h"
#include "ship/targeter.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace ModelParts;

using namespace Brinora;

constexpr float kHullMass = 1000.0f;  // kilograms; the hulls' tuning is in accelerations
// A hull's box reaches from under the keel to over the gun deck: every muzzle
// sits inside its own hull, which a ray starting there never strikes, and
// every gun's flat ray across the water meets the other hulls.
constexpr float kHullKeel = -1.2f;
constexpr float kHullTop = 2.2f;
// What a gun's ray can strike: hulls and islands, never the sea's flat floor
// (the pointer's alone), the gulls, or the whales both sides are fighting over.
constexpr std::uint32_t kGunRayLayers = Physics::kDefaultRaycastLayers & ~(1u << 4) &
                                        ~(1u << SeaLayers::Birds) & ~(1u << SeaLayers::Whales);
constexpr float kAngularDrag = 1.0f;  // a hull stops swinging within a second
// The engine sits under the sea's music, never over it: heard all mission
// long, a step down from what the player listens for.
constexpr float kEngineVolume = 0.35f;
// Guns: a 60 degree swing either side of the mount, fast enough to track a turning ship.
constexpr float kGunYawLimit = 60.0f;
constexpr float kGunTurnSpeed = 240.0f;

constexpr Color kGlass{0.15f, 0.22f, 0.30f, 1.0f};

// A floating hull: the body keeps to the sea's plane and stays upright,
// while the renderer bobs and rolls the look on the swell.
// `footprint` is the beam and the length in metres; the Health sits on
// the collider's object, so a gun's ray that strikes the hull finds it.
// Without `health` the Health keeps its defaults for its owner to set (the
// player's ship takes its hit points from the armour upgrade at Start).
GameObject& Hull(const char* name, Vector2 footprint, std::optional<int> health) {
    GameObject& ship = GameObject::Create(name);
    auto& box = ship.AddComponent<BoxCollider>();
    box.SetSize({footprint.x, kHullTop - kHullKeel, footprint.y});
    box.SetCenter({0.0f, (kHullTop + kHullKeel) * 0.5f, 0.0f});
    auto& body = ship.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(kHullMass);
    body.SetAngularDrag(kAngularDrag);
    body.SetConstraints(RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    auto& hitPoints = ship.AddComponent<Health>();
    if (health) {
        hitPoints.maxHealth = *health;
        hitPoints.currHealth = *health;
    }
    return ship;
}

// Hull, deck and cabin of a ship `length` metres long in its faction's
// colour. The deck is most of what the game camera sees from above, so a
// warship's is grey like its hull.
void ShipLook(GameObject& ship, float beam, float length, Color colour, Color deck = kDeck) {
    Shape("Hull", ship, PrimitiveMesh::Hull, {0.0f, -0.3f, 0.0f}, {beam, 1.8f, length}, colour);
    Shape("Deck", ship, PrimitiveMesh::Box, {0.0f, 0.65f, 0.0f},
          {beam * 0.8f, 0.15f, length * 0.8f}, deck);
    Shape("Cabin", ship, PrimitiveMesh::Box, {0.0f, 1.4f, -length * 0.1f},
          {beam * 0.55f, 1.4f, length * 0.22f}, colour);
    Shape("Bridge", ship, PrimitiveMesh::Box, {0.0f, 1.9f, -length * 0.05f},
          {beam * 0.5f, 0.35f, length * 0.08f}, kGlass);
}

// A grey warship's top hamper on a ShipLook: a lattice mast with a radar
// bar and the rival's flag, and a funnel banded in rust. Shape, not colour
// alone, tells it from a whaler (no crane) and from the player's ship (no funnel).
void WarshipTop(GameObject& ship, float beam, float length, float funnelZ) {
    Shape("Mast", ship, PrimitiveMesh::Cylinder, {0.0f, 3.2f, length * 0.02f}, {0.25f, 1.6f, 0.25f},
          kWarshipDark);
    Shape("Radar", ship, PrimitiveMesh::Box, {0.0f, 4.4f, length * 0.02f},
          {beam * 0.55f, 0.18f, 0.3f}, kWarshipDark);
    Shape("Flag", ship, PrimitiveMesh::Box, {0.0f, 4.9f, length * 0.02f - 0.45f},
          {0.06f, 0.5f, 0.8f}, kRust);
    Shape("Funnel", ship, PrimitiveMesh::Cylinder, {0.0f, 2.5f, funnelZ},
          {beam * 0.32f, 1.0f, beam * 0.32f}, kWarshipDark);
    Shape("Funnel Band", ship, PrimitiveMesh::Cylinder, {0.0f, 3.3f, funnelZ},
          {beam * 0.34f, 0.22f, beam * 0.34f}, kRust);
}

void Wake(GameObject& ship, float width) {
    GameObject& wake = Child("Wake", ship, {0.0f, 0.2f, 0.0f});
    auto& trail = wake.AddComponent<TrailRenderer>();
    trail.time = 2.5f;
    trail.startWidth = width;
    trail.endWidth = width * 2.5f;
    trail.startColor = {0.92f, 0.96f, 1.0f, 0.55f};
    trail.minVertexDistance = 1.0f;
}

// A trigger that finds the tagged vessels within `radius` metres. Rays pass
// through triggers, so it keeps its object's layer: on a vessel's own object
// the hull beside it stays a target for the guns.
Targeter& Sight(GameObject& object, const char* tag, float radius, float lockSeconds) {
    auto& area = object.AddComponent<CapsuleCollider>();
    area.SetRadius(radius);
    area.SetHeight(radius * 2.0f);
    area.SetTrigger(true);
    auto& targeter = object.AddComponent<Targeter>();
    targeter.targetTag = tag;
    targeter.TrgtAcquireTime = lockSeconds;
    return targeter;
}

}  // namespace

void ShotSound(GameObject& object, Weapon& weapon, std::initializer_list<const char*> clips) {
    object.AddComponent<AudioSource>().spatialBlend = 0.8f;
    auto& sounds = object.AddComponent<RandomAudioSource>();
    for (const char* clip : clips) sounds.clips.push_back({AudioClips::Get(clip), 1.0f});
    weapon.randomAudioSource = sounds;
}

namespace {

// A turret on a mount facing `yaw` degrees off the bow, with its barrel and
// muzzle; `gunObject` gets the weapon.
template <class Gun>
Gun& Turret(GameObject& ship, GameObject& gunObject, Vector3 local, float yaw, Color colour) {
    GameObject& mount = Child(gunObject.name() + " Mount", ship, local);
    mount.transform().SetLocalRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    GameObject& turret = Shape(gunObject.name() + " Turret", mount, PrimitiveMesh::Cylinder, {},
                               {0.9f, 0.35f, 0.9f}, colour);
    Shape("Barrel", turret, PrimitiveMesh::Box, {0.0f, 0.4f, 0.9f}, {0.18f, 0.5f, 2.2f}, kGunMetal);
    // The muzzle stays inside the hull's collider, which the gun's ray starts in and so never hits.
    GameObject& muzzle = Child("Muzzle", turret, {0.0f, 0.5f, 1.0f});
    auto& gun = gunObject.AddComponent<Gun>();
    gun.turret = turret.transform();
    gun.ProjectilePoint = muzzle.transform();
    gun.turretYRotationRange = {-kGunYawLimit, kGunYawLimit};
    gun.turningSpeed = kGunTurnSpeed;
    gun.OnlyYRotation = true;
    gun.collIgnore = ship.GetComponent<BoxCollider>();
    gun.bulletHitLayer = kGunRayLayers;
    return gun;
}

MachineGun& PlayerGun(GameObject& ship, const char* key, const std::string& name, Vector3 local,
                      float yaw, const PlayerShipTuning& tuning) {
    GameObject& gunObject = Child(name, ship);
    auto& gun = Turret<MachineGun>(ship, gunObject, local, yaw, kDeck);
    gun.DamageAmt = tuning.gunDamage;
    gun.maxDistance = tuning.gunRange;
    ShotSound(gunObject, gun);
    gunObject.AddComponent<PlayerGunController>().gunName = key;
    return gun;
}

void EnemyGun(GameObject& ship, const std::string& name, Vector3 local, float yaw,
              const EnemyGunTuning& tuning, float lockSeconds) {
    GameObject& gunObject = Child(name, ship);
    auto& gun = Turret<MachineGun>(ship, gunObject, local, yaw, kWarshipDark);
    gun.DamageAmt = tuning.damage;
    gun.maxDistance = tuning.range;
    gun.FireRate = tuning.fireRate;
    ShotSound(gunObject, gun);
    Sight(gunObject, Tags::Player, tuning.range, lockSeconds);
    auto& sweep = gunObject.AddComponent<RotatingTurret>();
    sweep.rotateAngle = tuning.sweepDegrees;
}

// The flash and smoke of a launch, played at the muzzle by the launcher.
Ref<ParticleSystem> LaunchFlash(GameObject& launcher) {
    GameObject& flash = Child("Launch Flash", launcher);
    auto& particles = flash.AddComponent<ParticleSystem>();
    particles.loop = false;
    particles.playOnAwake = false;
    particles.duration = 0.1f;
    particles.rateOverTime = 0.0f;
    particles.burstCount = 10;
    particles.maxParticles = 10;
    particles.startLifetime = 0.4f;
    particles.startSpeed = 4.0f;
    particles.spread = 35.0f;  // a cone back and out of the tube
    particles.startSize = 0.5f;
    particles.endSize = 1.4f;
    particles.startColor = {1.0f, 0.85f, 0.45f, 0.9f};
    particles.endColor = {0.55f, 0.55f, 0.55f, 0.0f};
    particles.additive = true;
    return particles;
}

void Mortal(GameObject& vessel) {
    vessel.AddComponent<DeathEffect>().deathEffect = Resources::Load(OrdnanceNames::ShipExplosion);
    HitSounds(vessel, ClipNames::HitVessel, 0.8f);
}

}  // namespace

void HitSounds(GameObject& vessel, const char* clip, float spatialBlend) {
    GameObject& holder = Child("Hit Sound", vessel, {});
    auto& source = holder.AddComponent<AudioSource>();
    source.spatialBlend = spatialBlend;
    auto& hits = vessel.AddComponent<HitSound>();
    hits.clip = AudioClips::Get(clip);
    hits.source = source;
}

GameObject& BuildPlayerShipTemplate() {
    const PlayerShipTuning& tuning = Content().vessels.playerShip;
    GameObject& ship = Hull(VesselNames::PlayerShip, {3.6f, 11.0f}, std::nullopt);
    ship.SetTag(Tags::Player);
    ShipLook(ship, 3.6f, 11.0f, kTeal);
    Wake(ship, 2.0f);
    auto& hull = ship.AddComponent<FluidDynamicVehicle>();
    hull.minDrag = tuning.minDrag;
    hull.maxDrag = tuning.maxDrag;
    ship.AddComponent<PlayerShipController>();
    auto& engine = ship.AddComponent<AudioSource>();
    engine.clip = AudioClips::Get(ClipNames::EngineLoop);
    engine.volume = kEngineVolume;
    engine.loop = true;
    engine.playOnAwake = true;
    auto& audio = ship.AddComponent<ShipAudio>();
    audio.asorce = engine;
    audio.rb = ship.GetComponent<Rigidbody>();
    HitSounds(ship, ClipNames::HitPlayer, 0.0f);

    auto& aim = ship.AddComponent<PointerAim>();
    const auto gun = [&](const char* key, const std::string& name, Vector3 local, float yaw) {
        aim.guns.emplace_back(
            PlayerGun(ship, key, name, local, yaw, tuning).GetComponent<PlayerGunController>());
    };
    gun(StoreKeys::MainCannon, StoreKeys::MainCannon, {0.0f, 1.0f, 3.6f}, 0.0f);
    gun(StoreKeys::SideCannons, std::string(StoreKeys::SideCannons) + " Port", {-1.3f, 1.0f, 0.8f},
        -90.0f);
    gun(StoreKeys::SideCannons, std::string(StoreKeys::SideCannons) + " Starboard",
        {1.3f, 1.0f, 0.8f}, 90.0f);
    gun(StoreKeys::RearCannons, StoreKeys::RearCannons, {0.0f, 1.0f, -4.2f}, 180.0f);

    GameObject& rail = Child(VesselNames::MissileRail, ship, {0.0f, 1.2f, -1.5f});
    Shape("Rack", rail, PrimitiveMesh::Box, {}, {1.2f, 0.5f, 1.6f}, kGunMetal);
    Sight(rail, VesselNames::EnemyTag, tuning.missileRange, tuning.missileLockSeconds);
    auto& launcher = rail.AddComponent<MissileLauncher>();
    launcher.ProjectilePoint = rail.transform();
    launcher.DamageAmt = tuning.missileDamage;
    launcher.missileTurnSpeed = tuning.missileTurning;
    launcher.maxDrag = tuning.missileDrag;
    launcher.collIgnore = ship.GetComponent<BoxCollider>();
    launcher.firingEffect = LaunchFlash(rail);
    ShotSound(rail, launcher, {ClipNames::MissileLaunch});
    rail.AddComponent<PlayerMissileLauncher>().missile = launcher;
    rail.AddComponent<TargetAreaVisualizer>();
    return ship;
}

GameObject& BuildDestroyerTemplate() {
    const DestroyerTuning& tuning = Content().vessels.destroyer;
    GameObject& ship = Hull(VesselNames::Destroyer, {5.0f, 18.0f}, tuning.health);
    ship.SetTag(VesselNames::EnemyTag);
    ShipLook(ship, 5.0f, 18.0f, kWarshipGrey, kWarshipDeck);
    WarshipTop(ship, 5.0f, 18.0f, -3.5f);
    // The destroyer's second funnel: the bigger warship has the longer top.
    Shape("Aft Funnel", ship, PrimitiveMesh::Cylinder, {0.0f, 2.5f, -5.6f}, {1.4f, 1.0f, 1.4f},
          kWarshipDark);
    Wake(ship, 3.0f);
    auto& hull = ship.AddComponent<FluidDynamicVehicle>();
    hull.speed = tuning.thrust;
    hull.turnSpeed = tuning.turning;
    hull.minDrag = tuning.minDrag;
    hull.maxDrag = tuning.maxDrag;
    auto& steering = ship.AddComponent<WayPointVehicleAI>();
    steering.stoppingDistance = tuning.waypointReach;
    Sight(ship, Tags::Player, tuning.sight, tuning.lockSeconds);
    auto& ai = ship.AddComponent<DestroyerAI>();
    ai.attackingDistance = tuning.abeam;
    ai.patrollingCurve = tuning.patrolThrottle.AsCurve();
    ai.attackCurve = tuning.attackThrottle.AsCurve();
    EnemyGun(ship, "Port Gun", {-1.8f, 1.0f, 2.0f}, -90.0f, tuning.guns, tuning.lockSeconds);
    EnemyGun(ship, "Starboard Gun", {1.8f, 1.0f, 2.0f}, 90.0f, tuning.guns, tuning.lockSeconds);
    Mortal(ship);
    return ship;
}

GameObject& BuildEscortTemplate() {
    const EscortTuning& tuning = Content().vessels.escort;
    GameObject& ship = Hull(VesselNames::Escort, {3.0f, 9.0f}, tuning.health);
    ship.SetTag(VesselNames::EnemyTag);
    ShipLook(ship, 3.0f, 9.0f, kWarshipGrey, kWarshipDeck);
    WarshipTop(ship, 3.0f, 9.0f, -2.2f);
    Wake(ship, 1.6f);
    auto& hull = ship.AddComponent<FluidDynamicVehicle>();
    hull.speed = tuning.thrust;
    hull.turnSpeed = tuning.turning;
    hull.minDrag = tuning.minDrag;
    hull.maxDrag = tuning.maxDrag;
    auto& chase = ship.AddComponent<EnemyShip>();
    chase.attackingDistance = tuning.standOff;
    chase.offensiveTime = tuning.chaseSeconds;
    chase.distanceSpeedMultiplier = tuning.pushPerMetre;
    EnemyGun(ship, "Bow Gun", {0.0f, 1.0f, 2.6f}, 0.0f, tuning.guns, tuning.lockSeconds);
    Mortal(ship);
    return ship;
}

GameObject& BuildHelicopterTemplate() {
    const HelicopterTuning& tuning = Content().vessels.helicopter;
    GameObject& copter = GameObject::Create(VesselNames::Helicopter);
    copter.SetTag(VesselNames::EnemyTag);
    // The guns fire flat across the water, so the hit box reaches down to the
    // spray the rotor raises under it.
    auto& box = copter.AddComponent<BoxCollider>();
    box.SetSize({3.0f, tuning.height + 2.0f, 7.0f});
    box.SetCenter({0.0f, -tuning.height * 0.5f, 0.0f});
    auto& body = copter.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(kHullMass);
    body.SetAngularDrag(kAngularDrag);
    body.SetDrag(1.0f);
    body.SetConstraints(RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    auto& health = copter.AddComponent<Health>();
    health.maxHealth = tuning.health;
    health.currHealth = tuning.health;
    GameObject& model = Child("Model", copter);
    Shape("Cabin", model, PrimitiveMesh::Sphere, {}, {2.4f, 2.2f, 4.0f}, kRust);
    Shape("Tail", model, PrimitiveMesh::Box, {0.0f, 0.3f, -3.6f}, {0.4f, 0.4f, 4.0f}, kRust);
    Shape("Canopy", model, PrimitiveMesh::Sphere, {0.0f, 0.3f, 1.2f}, {1.6f, 1.2f, 1.6f}, kGlass);
    GameObject& rotor = Child("Rotor", model, {0.0f, 1.3f, 0.0f});
    Shape("Blade A", rotor, PrimitiveMesh::Box, {}, {0.3f, 0.06f, 9.0f}, kGunMetal);
    Shape("Blade B", rotor, PrimitiveMesh::Box, {}, {9.0f, 0.06f, 0.3f}, kGunMetal);
    auto& vehicle = copter.AddComponent<Helicopter>();
    vehicle.speed = tuning.thrust;
    vehicle.turnSpeed = tuning.turning;
    vehicle.model = model.transform();
    vehicle.rotor = rotor.transform();
    vehicle.rotorSpeedMultiplier = 2.0f;
    auto& steering = copter.AddComponent<WayPointVehicleAI>();
    steering.stoppingDistance = tuning.waypointReach;
    Sight(copter, Tags::Player, tuning.rocketSight, tuning.lockSeconds);
    auto& ai = copter.AddComponent<AttackVehicleAI>();
    ai.patrollingCurve = tuning.patrolThrottle.AsCurve();
    ai.attackCurve = tuning.attackThrottle.AsCurve();

    GameObject& pod = Child("Rocket Pod", copter, {0.0f, -0.8f, 1.0f});
    pod.SetLayer(LayerMask::NameToLayer(Layers::IgnoreRaycast));
    auto& launcher = pod.AddComponent<MultiRocketLauncher>();
    launcher.ProjectilePoint = pod.transform();
    Child("Left Tube", pod, {-1.0f, 0.0f, 0.0f});
    Child("Right Tube", pod, {1.0f, 0.0f, 0.0f});
    launcher.turret = pod.transform();
    launcher.FireRate = tuning.salvoRate;
    launcher.DamageAmt = tuning.rocketDamage;
    launcher.turretYRotationRange = {-30.0f, 30.0f};
    launcher.OnlyYRotation = true;
    launcher.collIgnore = box;
    launcher.firingEffect = LaunchFlash(pod);
    ShotSound(pod, launcher, {ClipNames::RocketSalvo});
    auto& sight = pod.AddComponent<SphereCollider>();
    sight.SetRadius(tuning.rocketSight);
    sight.SetTrigger(true);
    pod.AddComponent<Targeter>().targetTag = Tags::Player;
    pod.AddComponent<AIWeaponController>();
    Mortal(copter);
    copter.transform().SetPosition({0.0f, tuning.height, 0.0f});
    return copter;
}
