/*
 * Runs gull flights from a pool built once at start. Update counts delayTimer down and calls
 * StartFlight when it drops below zero; EndFlight, reached from Update or from the trigger exit,
 * hides the flock and resets the timer. The first bird in the pool is the lead, and its state
 * alone decides whether a flight is on. A failed Validate leaves the manager idle for good.
 */
#include "hud/bird_manager.h"

#include "hud/bird.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <algorithm>

namespace {

Vector3 AtHeight(Vector3 point, float height) { return {point.x, height, point.z}; }

}  // namespace

float BirdManager::SphereRadius() const {
    if (!collider) return 0.0f;
    const Vector3 scale = collider->transform().lossyScale();
    // The largest axis counts: radius 10 under a scale of (1, 2, 3) gives 30.
    return collider->radius() * std::max({scale.x, scale.y, scale.z});
}

// Checks everything before returning, so one run logs each wiring mistake instead of just the
// first.
bool BirdManager::Validate() const {
    bool ok = true;
    if (maxBirds < 1 || minBirds < 0 || minBirds > maxBirds) {
        Log::Error("BirdManager on \"", name(), "\" has minBirds ", minBirds, " and maxBirds ",
                   maxBirds,
                   ": it needs 0 <= minBirds <= maxBirds and maxBirds >= 1; no birds fly.");
        ok = false;
    }
    if (!BirdTemplate || !BirdTemplate->GetComponent<Bird>()) {
        Log::Error("BirdManager on \"", name(),
                   "\" has no BirdTemplate carrying a Bird; no birds fly.");
        ok = false;
    }
    if (!collider) {
        Log::Error("BirdManager on \"", name(),
                   "\" has no collider (its trigger sphere); no birds fly.");
        ok = false;
    }
    return ok;
}

void BirdManager::Start() {
    valid_ = Validate();
    if (!valid_) return;
    if (!seagullSound)
        Log::Error("BirdManager on \"", name(), "\" has no seagullSound: the gulls fly silent.");
    CreateBirds();
    // The pool waits hidden; StartFlight activates as many birds as it draws.
    for (const Ref<GameObject>& bird : birds) bird->SetActive(false);
    delayTimer = startDelay;
}

void BirdManager::CreateBirds() {
    birds.clear();
    birds.reserve(static_cast<std::size_t>(maxBirds));
    for (int i = 0; i < maxBirds; ++i) birds.emplace_back(Instantiate(*BirdTemplate));
    // Only the lead is heard and only it ends a flight: the rest are looks.
    GameObject& lead = *birds.front();
    // Kept so that OnTriggerExit can tell the lead's collider from others crossing the sphere.
    leadCollider_ = &lead.AddComponent<BoxCollider>();
    lead.AddComponent<Rigidbody>().SetUseGravity(false);
    lead.SetLayer(birdLayer);
    auto& source = lead.AddComponent<AudioSource>();
    source.clip = seagullSound;
    source.spatialBlend = spatialBlend;
    source.maxDistance = maxSoundDistance;
    asorce = source;
}

bool BirdManager::LeadFlying() const {
    return !birds.empty() && birds.front() && birds.front()->activeSelf();
}

void BirdManager::Update() {
    if (!valid_) return;
    if (!LeadFlying() && delayTimer < 0.0f) StartFlight();
    delayTimer -= Time::deltaTime();
    if (!flying_) return;
    flightSeconds_ += Time::deltaTime();
    const Vector3 lead = birds.front()->transform().position();
    // Covers flights that bring no trigger exit. With a radius of 50 the distance limit is 100
    // metres, which a Bird at its default speed of 8 reaches after 12.5 seconds.
    if (flightSeconds_ >= maxFlightSeconds ||
        Vector3::Distance(lead, leadStart_) >= 2.0f * SphereRadius()) {
        EndFlight();
    }
}

void BirdManager::StartFlight() {
    Vector3 centre = transform().position();
    // Moves the manager itself, and the sphere on its object with it, to the lowest flight height.
    centre.y = static_cast<float>(minHieght);
    transform().SetPosition(centre);

    const int count = Random::Range(minBirds, maxBirds);
    const auto height = static_cast<float>(Random::Range(minHieght, maxHeight));
    const float radius = SphereRadius();
    // Both end points get the same height, so the lead flies level.
    const Vector3 from = AtHeight(centre + Random::onUnitSphere() * radius, height);
    const Vector3 towards = AtHeight(centre + Random::onUnitSphere() * radius, height);
    for (int i = 0; i < count && i < static_cast<int>(birds.size()); ++i) {
        if (!birds[i]) continue;
        // Index 0 makes the offset zero, so the lead starts exactly at `from`; bird 2 with a draw
        // of 2.5 sits 5 metres away. Adding the same offset to start and aim keeps the paths
        // parallel.
        const Vector3 off = Random::onUnitSphere() * static_cast<float>(i) *
                            Random::Range(minDistance, maxDistance);
        Transform& bird = birds[i]->transform();
        bird.SetPosition(from + off);
        bird.LookAt(towards + off);
        birds[i]->SetActive(true);
    }
    // A drawn count of 0 starts nothing: the next frame tries again.
    flying_ = LeadFlying();
    if (!flying_) return;
    flightSeconds_ = 0.0f;
    leadStart_ = from;
    if (asorce) asorce->Play();
}

void BirdManager::EndFlight() {
    for (const Ref<GameObject>& bird : birds) {
        if (bird) bird->SetActive(false);
    }
    flying_ = false;
    delayTimer = startDelay;
}

void BirdManager::OnTriggerExit(const TriggerContact& contact) {
    // Deactivating the lead also makes it leave the sphere, a step after the
    // flight already ended: that exit must not put the next flight off again.
    if (!flying_ || &contact.collider != leadCollider_.get()) return;
    EndFlight();
}
