#include "content/sea/ordnance_templates.h"

#include "content/synth_clips.h"
#include "platform/audio.h"
#include "platform/line_renderer.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "ship/bullet.h"
#include "ship/life_span_object.h"
#include "ship/missile.h"
#include "ship/pool_handler.h"
#include "ship/pool_manager.h"
#include "ship/projectile.h"

#include <string>

namespace {

// Tracers fly fast enough to cross a gun's 50 m reach in a quarter second.
constexpr float kTracerSpeed = 200.0f;
// Rockets gain a little speed every step: slow to leave, quick at range.
constexpr float kRocketPush = 0.6f;
constexpr float kRocketLife = 3.0f;  // seconds: past the launchers' reach
// Missiles push harder than rockets, since they spend thrust on turning.
constexpr float kMissilePush = 0.9f;
constexpr float kMissileLife = 6.0f;
// A heavy line: the harpoon flies at a third of a tracer's pace, so the
// player sees the shot coming and a whale on the move can still be missed.
constexpr float kHarpoonSpeed = 40.0f;
constexpr float kProjectileMass = 1.0f;  // kilograms; the push values assume it
constexpr float kBulletHitLife = 0.4f;   // a splash, gone before the next volley lands
constexpr float kRocketHitLife = 1.2f;
constexpr float kShipExplosionLife = 3.0f;  // the wreck burns a moment before the sea closes

// Pool sizes: the most of each in flight at once. Tracers: three player guns at
// 12 shots a second with quarter-second flights, plus the enemies' guns.
constexpr int kTracers = 24;
constexpr int kBulletHits = 24;  // one per tracer's end
// Two salvoes of four rockets may overlap in their three-second lives.
constexpr int kRockets = 12;
constexpr int kRocketHits = 16;  // rockets and missiles both end in one
// The launcher fires at most 0.6 a second; six-second lives overlap four.
constexpr int kMissiles = 4;
constexpr int kHarpoons = 6;  // the whalers' guns, two of them, a harpoon each 1 s

constexpr Color kTracerColor{1.0f, 0.86f, 0.35f, 1.0f};
constexpr Color kRocketBody{0.75f, 0.75f, 0.72f, 1.0f};
constexpr Color kSmoke{0.78f, 0.78f, 0.78f, 0.6f};
constexpr Color kFlame{1.0f, 0.62f, 0.18f, 1.0f};
constexpr Color kSpray{0.92f, 0.96f, 1.0f, 0.9f};
constexpr Color kHarpoonSteel{0.35f, 0.35f, 0.38f, 1.0f};
constexpr Color kRangeColor{0.85f, 0.2f, 0.15f, 1.0f};

void Body(GameObject& object, Vector3 scale, Color color) {
    GameObject& body = GameObject::Create("Body");
    body.transform().SetParent(&object.transform(), false);
    body.transform().SetLocalScale(scale);
    auto& renderer = body.AddComponent<MeshRenderer>();
    renderer.mesh = PrimitiveMesh::Capsule;
    renderer.color = color;
}

void Trail(GameObject& object, float seconds, float width, Color color) {
    auto& trail = object.AddComponent<TrailRenderer>();
    trail.time = seconds;
    trail.startWidth = width;
    trail.endWidth = 0.0f;
    trail.startColor = color;
    trail.minVertexDistance = 0.5f;
}

template <class Kind>
Kind& Propelled(GameObject& object, float push, float life) {
    auto& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(kProjectileMass);
    object.AddComponent<SphereCollider>().SetRadius(0.2f);
    auto& projectile = object.AddComponent<Kind>();
    projectile.propulsiveForce = push;
    projectile.maxLifeSpan = life;
    return projectile;
}

// A one-shot burst of particles that plays each time the pool hands it out.
void Burst(GameObject& object, int count, float speed, float size, Color start, Color end,
           bool additive) {
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.loop = false;
    particles.playOnAwake = true;
    particles.duration = 0.2f;
    particles.rateOverTime = 0.0f;
    particles.burstCount = count;
    particles.startLifetime = 0.8f;
    particles.startSpeed = speed;
    particles.spread = 180.0f;
    particles.startSize = size;
    particles.endSize = size * 2.5f;
    particles.startColor = start;
    particles.endColor = end;
    particles.maxParticles = count;
    particles.additive = additive;
}

GameObject& Effect(const char* name, float life) {
    GameObject& effect = GameObject::Create(name);
    effect.AddComponent<Brinora::LifeSpanObject>().maxLifeSpan = life;
    return effect;
}

Ref<Brinora::PoolHandler> Pool(Transform& parent, const char* templateName, int size) {
    GameObject& object = GameObject::Create(std::string(templateName) + " Pool");
    object.transform().SetParent(&parent, false);
    auto& pool = object.AddComponent<Brinora::PoolHandler>();
    pool.size = size;
    pool.PooledObject = Resources::Load(templateName);
    return pool;
}

}  // namespace

GameObject& BuildTracerTemplate() {
    GameObject& tracer = GameObject::Create(OrdnanceNames::Tracer);
    tracer.AddComponent<Brinora::Bullet>().speed = kTracerSpeed;
    Body(tracer, {0.12f, 0.12f, 0.9f}, kTracerColor);
    Trail(tracer, 0.08f, 0.12f, kTracerColor);
    return tracer;
}

GameObject& BuildHarpoonTemplate() {
    GameObject& harpoon = GameObject::Create(OrdnanceNames::Harpoon);
    // A straight flight the launcher times, like a tracer: the strike lands
    // in the whale it was fired at when the flight ends.
    harpoon.AddComponent<Brinora::Bullet>().speed = kHarpoonSpeed;
    Body(harpoon, {0.1f, 0.1f, 1.4f}, kHarpoonSteel);
    return harpoon;
}

GameObject& BuildRocketTemplate() {
    GameObject& rocket = GameObject::Create(OrdnanceNames::Rocket);
    Propelled<Brinora::Projectile>(rocket, kRocketPush, kRocketLife);
    Body(rocket, {0.25f, 0.25f, 1.0f}, kRocketBody);
    Trail(rocket, 0.6f, 0.4f, kSmoke);
    return rocket;
}

GameObject& BuildMissileTemplate() {
    GameObject& missile = GameObject::Create(OrdnanceNames::Missile);
    Propelled<Brinora::Missile>(missile, kMissilePush, kMissileLife);
    Body(missile, {0.3f, 0.3f, 1.4f}, kRocketBody);
    Trail(missile, 1.0f, 0.5f, kSmoke);
    return missile;
}

GameObject& BuildBulletHitTemplate() {
    GameObject& hit = Effect(OrdnanceNames::BulletHit, kBulletHitLife);
    Burst(hit, 8, 4.0f, 0.3f, kSpray, {1.0f, 1.0f, 1.0f, 0.0f}, false);
    return hit;
}

GameObject& BuildRocketHitTemplate() {
    GameObject& hit = Effect(OrdnanceNames::RocketHit, kRocketHitLife);
    Burst(hit, 24, 6.0f, 0.8f, kFlame, {0.3f, 0.3f, 0.3f, 0.0f}, true);
    return hit;
}

GameObject& BuildShipExplosionTemplate() {
    GameObject& blast = Effect(OrdnanceNames::ShipExplosion, kShipExplosionLife);
    // Heard as it is made: each sinking clones the template afresh.
    auto& boom = blast.AddComponent<AudioSource>();
    boom.clip = AudioClips::Get(ClipNames::Explosion);
    boom.spatialBlend = 0.6f;
    boom.playOnAwake = true;
    Burst(blast, 80, 9.0f, 2.0f, kFlame, {0.2f, 0.2f, 0.2f, 0.0f}, true);
    return blast;
}

GameObject& BuildTargetAreaTemplate() {
    GameObject& area = GameObject::Create(OrdnanceNames::TargetArea);
    GameObject& ring = GameObject::Create("Ring");
    ring.transform().SetParent(&area.transform(), false);
    // Just over the swell's crests, so the circle never sinks under a wave.
    ring.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    auto& line = ring.AddComponent<LineRenderer>();
    line.loop = true;
    line.startWidth = 0.35f;
    line.endWidth = 0.35f;
    line.startColor = kRangeColor;
    line.endColor = kRangeColor;
    return area;
}

namespace SeaPieces {

void Pools() {
    GameObject& root = GameObject::Create("Pools");
    auto& pools = root.AddComponent<Brinora::PoolManager>();
    Transform& node = root.transform();
    pools.MGBulletPool = Pool(node, OrdnanceNames::Tracer, kTracers);
    pools.HarpoonPool = Pool(node, OrdnanceNames::Harpoon, kHarpoons);
    pools.RocketPool = Pool(node, OrdnanceNames::Rocket, kRockets);
    pools.MissilePool = Pool(node, OrdnanceNames::Missile, kMissiles);
    pools.bulletHitFXPool = Pool(node, OrdnanceNames::BulletHit, kBulletHits);
    pools.rocketHitFXPool = Pool(node, OrdnanceNames::RocketHit, kRocketHits);
}

}  // namespace SeaPieces
