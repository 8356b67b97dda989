#include "mission/harpoon_launcher.h"

#include "mission/vessel_arms.h"
#include "mission/whale_behaviour.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace Brinora {

namespace {

// How far the sight ray looks for the whale: past any gun's reach, so the
// targeter's volume alone decides the range.
constexpr float kSightRange = 1000.0f;
// Seconds of flight still left that count as landed; frame times summed in
// floats drift by far less.
constexpr float kLandingTolerance = 1e-4f;

}  // namespace

void HarpoonLauncher::Start() {
    TargetBasedWeapons::Start();
    projectilePool = PoolFromManager(&PoolManager::HarpoonPool, "PoolManager.HarpoonPool");
    if (ProjectilePoint) rope = ProjectilePoint->gameObject().GetComponent<LineRenderer>();
    if (missing_.Check(static_cast<bool>(rope), *this,
                       "rope (a LineRenderer on ProjectilePoint)")) {
        rope->useWorldSpace = false;
        rope->SetPositionCount(2);
        HideRope();
    }
    if (!SettingsAreSound()) SetEnabled(false);
}

bool HarpoonLauncher::SettingsAreSound() {
    // Each of these divides a time: at 0 a reel, a reload or a harpoon's
    // flight would never end and the whale would hang on the line for good.
    bool sound = true;
    const auto require = [&](bool holds, const char* field) {
        if (holds) return;
        Log::Error("HarpoonLauncher \"", name(), "\": ", field,
                   " must be above 0; the harpoon gun is switched off.");
        sound = false;
    };
    require(tieWhaleSpeed > 0.0f, "tieWhaleSpeed");
    require(FireRate > 0.0f, "FireRate");
    const Bullet* harpoon = nullptr;
    if (projectilePool && projectilePool->PooledObject)
        harpoon = projectilePool->PooledObject->GetComponent<Bullet>();
    if (harpoon) require(harpoon->speed > 0.0f, "the harpoon's speed");
    return sound;
}

void HarpoonLauncher::Update() {
    LandHarpoons();  // before the shot of this frame, which has not flown yet
    Weapon::Update();
}

void HarpoonLauncher::SetTarget(WhaleBehaviour* trgt) {
    if (targetWhale.get() == trgt) return;
    targetWhale = trgt;
    // The lock the targeter holds, if any, is not on the new whale.
    whaleInRange = false;
}

bool HarpoonLauncher::Pullable(const WhaleBehaviour* whale) {
    if (!whale || whale->isTied() || whale->isDying()) return false;
    const Health* health = whale->GetComponent<Health>();
    return health && !health->isDead();
}

bool HarpoonLauncher::hasClearShot() {
    if (!enabled()) return false;
    WhaleBehaviour* whale = targetWhale.get();
    // A whale on a rope (ours or another whaler's) or a dead one is no prey.
    if (!Pullable(whale) || !whale->isOnSurface) return false;
    if (!missing_.Check(static_cast<bool>(ProjectilePoint), *this, "ProjectilePoint")) return false;
    RaycastHit hit;
    if (!Physics::Raycast(ProjectilePoint->position(), ProjectilePoint->forward(), hit, kSightRange,
                          harpoonMask))
        return false;
    return hit.collider && &hit.collider->gameObject() == &whale->gameObject();
}

void HarpoonLauncher::FireProjectile() {
    if (!missing_.Check(static_cast<bool>(ProjectilePoint), *this, "ProjectilePoint")) return;
    if (!targetWhale) return;
    if (flightCount_ == flights_.size()) return;  // the air is full: hold this shot
    GameObject* taken = TakeProjectile(ProjectilePoint->position(), ProjectilePoint->rotation());
    if (!taken) return;
    auto* harpoon = taken->GetComponent<Bullet>();
    if (!missing_.Check(harpoon != nullptr, *this, "Bullet on the HarpoonPool's objects")) return;
    const float distance =
        Vector3::Distance(ProjectilePoint->position(), targetWhale->transform().position());
    // The strike is settled as the harpoon leaves: it lands in the whale it
    // was fired at, wherever that whale has gone by then.
    flights_[flightCount_++] = Flight{targetWhale, harpoon->Fire(distance)};
    PlayFiringEffect();
}

void HarpoonLauncher::LandHarpoons() {
    const float dt = Time::deltaTime();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < flightCount_; ++i) {
        Flight& flight = flights_[i];
        flight.secondsLeft -= dt;
        if (flight.secondsLeft > kLandingTolerance) {
            flights_[kept++] = flight;
            continue;
        }
        WhaleHarpooned(flight.whale);
    }
    for (std::size_t i = kept; i < flightCount_; ++i) flights_[i] = Flight{};
    flightCount_ = kept;
}

void HarpoonLauncher::WhaleHarpooned(Ref<WhaleBehaviour> whale) {
    if (!Pullable(whale.get())) return;
    Health* health = whale->GetComponent<Health>();
    health->Damage(DamageAmt);
    ListenForHealing(health);
    if (!isPulling()) StartRoutine(kPullRoutine, PullWhale(whale));
}

void HarpoonLauncher::ListenForHealing(Health* whaleHealth) {
    if (ropeCutSource_.get() == whaleHealth) return;  // heard once, however many harpoons
    if (ropeCutSource_)
        ropeCutSource_->onHealed.RemoveListener(this, &HarpoonLauncher::HarpoonRopeCut);
    ropeCutSource_ = whaleHealth;
    if (whaleHealth) whaleHealth->onHealed.AddListener(this, &HarpoonLauncher::HarpoonRopeCut);
}

Routine HarpoonLauncher::PullWhale(Ref<WhaleBehaviour> whale) {
    ShowRopeTo(*whale);
    float wait = waitTImebfrPull;
    while (wait > 0.0f && whaleInRange && Pullable(whale.get())) {
        co_await NextFrame();
        wait -= Time::deltaTime();
    }
    // The pull lasts as long as the straight line at the reeling speed; a
    // whale that drifts meanwhile is tied wherever it is when time is up.
    float pull =
        Pullable(whale.get()) && ProjectilePoint
            ? Vector3::Distance(whale->transform().position(), ProjectilePoint->position()) /
                  tieWhaleSpeed
            : 0.0f;
    while (pull > 0.0f && whaleInRange && Pullable(whale.get()) && ProjectilePoint) {
        const float dt = Time::deltaTime();
        pull -= dt;
        Transform& body = whale->transform();
        Vector3 step =
            Vector3::MoveTowards(body.position(), ProjectilePoint->position(), tieWhaleSpeed * dt);
        step.y = body.position().y;  // dragged across the surface, never lifted
        body.SetPosition(step);
        ShowRopeTo(*whale);
        co_await NextFrame();
    }
    if (whaleInRange && Pullable(whale.get())) TieWhale(*whale);
    HideRope();
}

void HarpoonLauncher::TieWhale(WhaleBehaviour& whale) {
    if (whaleTyingPoints.empty() ||
        !missing_.Check(static_cast<bool>(whaleTyingPoints[0]), *this, "whaleTyingPoints[0]"))
        return;
    whale.Tie(*whaleTyingPoints[0]);
    if (!whale.isTied()) return;  // the whale had no tying point: it has said so
    if (targeter) targeter->DeselectCurrTrgt();
    GotEnoughFishes.Raise();
    enoughFish = true;
}

void HarpoonLauncher::HarpoonRopeCut() {
    StopRoutine(kRopeCutRoutine);
    StartRoutine(kRopeCutRoutine, RopeCut());
}

Routine HarpoonLauncher::RopeCut() {
    whaleInRange = false;  // a reeling under way ends at its next look
    co_await Seconds(retargetSpeed);
    // The whale counts again only if the sight still holds it: it may have
    // swum out of range, or the gun may be after another whale by now.
    whaleInRange = targeter && targetWhale && targeter->target() == &targetWhale->transform();
}

void HarpoonLauncher::OnAcquiredTarget(Transform& target) {
    if (enoughFish) return;
    auto* whale = target.gameObject().GetComponent<WhaleBehaviour>();
    if (!whale || whale != targetWhale.get()) {
        if (targeter) targeter->DeselectCurrTrgt();
        return;
    }
    // A cut rope keeps the gun off its whale until the cut has passed.
    if (!IsRoutineRunning(kRopeCutRoutine)) whaleInRange = true;
}

void HarpoonLauncher::OnLostTarget() {
    if (!targetWhale) return;
    whaleInRange = false;
    ListenForHealing(nullptr);
}

void HarpoonLauncher::ShowRopeTo(const WhaleBehaviour& whale) {
    if (!rope || !ProjectilePoint) return;
    rope->SetEnabled(true);
    rope->SetPosition(1, ProjectilePoint->InverseTransformPoint(whale.transform().position()));
}

void HarpoonLauncher::HideRope() {
    if (rope) rope->SetEnabled(false);
}

}  // namespace Brinora
