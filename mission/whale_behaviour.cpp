#include "mission/whale_behaviour.h"

#include "mission/game_manager.h"
#include "mission/health.h"
#include "mission/result_screen.h"
#include "mission/screen_markers.h"
#include "mission/whale_targeter.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "progress/global_functions.h"

#include <cmath>

namespace Brinora {

namespace {

// Frames between two blinks of a dying whale, and blinks before it goes: the
// whale is seen again at the end, the moment it disappears.
constexpr int kFramesPerBlink = 10;
constexpr int kBlinks = 8;
// Below this a heading has no direction to turn to.
constexpr float kNoDirection = 1e-8f;

// Shows or hides every renderer on `node` and under it: the whale's look is
// several meshes (body, flukes, fins), and they blink as one.
void ToggleRenderers(Transform& node) {
    for (const auto& component : node.gameObject().components()) {
        if (auto* renderer = dynamic_cast<Renderer*>(component.get())) {
            renderer->SetEnabled(!renderer->enabled());
        }
    }
    for (Transform* child : node.children()) ToggleRenderers(*child);
}

}  // namespace

bool WhaleBehaviour::isTied() const {
    return tyingPoint && transform().parent() == tyingPoint.get();
}

void WhaleBehaviour::Start() {
    anim = GetComponent<Animator>();
    // Each whale starts its swim cycle somewhere else, so a pod is not in step.
    if (anim) anim->SetFloat("offset", Random::value());
    health = GetComponent<Health>();
    rb = GetComponent<Rigidbody>();
    if (!missing_.Check(static_cast<bool>(health), *this, "Health")) return;
    if (missing_.Check(static_cast<bool>(GameManager::instance), *this, "GameManager.instance")) {
        GameManager::instance->RegisterFish(*health);
    }
    if (missing_.Check(static_cast<bool>(WorldUI::instance), *this, "WorldUI.instance")) {
        WorldUI::instance->CreateWhalePointer(transform());
    }
    health->onDamage.AddListener(this, &WhaleBehaviour::GetHurt);
    health->onDie.AddListener(this, &WhaleBehaviour::Die);
    health->onHealed.AddListener(this, &WhaleBehaviour::Healed);
    currState = BehaviourStates::Swimming;
    cumBreathTime = breathTime;
    if (waypointParent) {
        currDestination = waypointParent->TransformPoint(offset);
        hasDestination_ = true;
    }
}

void WhaleBehaviour::FixedUpdate() {
    if (bodyOwed_ && !rb) {
        AddBody();
        bodyOwed_ = false;
    }
    const float dt = Time::deltaTime();
    switch (currState) {
        case BehaviourStates::Swimming:
            cumBreathTime -= dt;
            Move(dt);
            UpdateDestination();
            if (cumBreathTime <= 0.0f) {
                targetHeight = breathingDepth;
                currState = BehaviourStates::MovingToSurface;
            }
            break;
        case BehaviourStates::MovingToSurface:
            Move(dt);
            UpdateDestination();
            cumSurfaceTime -= dt;
            if (cumSurfaceTime <= 0.0f) {
                isOnSurface = true;
                cumBreathingTime = breathingTime;
                currState = BehaviourStates::Breathing;
            }
            break;
        case BehaviourStates::Breathing:
            cumBreathingTime -= dt;
            chngDstnTimer += dt;
            Move(dt);
            UpdateDestination();
            CheckObstacle();
            if (cumBreathingTime <= 0.0f) {
                targetHeight = swimmingDepth;
                isOnSurface = false;
                cumBreathTime = breathTime;
                currState = BehaviourStates::Swimming;
            }
            break;
        case BehaviourStates::Hurt:
            Bleed(dt);
            break;
    }
}

void WhaleBehaviour::Move(float dt) {
    if (!rb || isTied()) return;  // hanging from a rope: the ship carries it
    const Vector3 position = transform().position();
    const Vector3 ahead = position + transform().forward() * (movementSpeed * dt);
    // The last request of a step wins, so the depth easing starts from the
    // point ahead rather than from where the whale is.
    rb->MovePosition(Vector3::Lerp(ahead, {ahead.x, targetHeight, ahead.z}, depthMoveSpeed * dt));
    if (anim) anim->SetFloat("ForwardSpeed", 1.0f);
    Vector3 toDestination = currDestination - position;
    toDestination.y = 0.0f;
    if (!hasDestination_) toDestination = {};
    Turn(toDestination, dt);
}

void WhaleBehaviour::Turn(Vector3 toDestination, float dt) {
    float bearing = 0.0f;
    // Standing on its destination the whale has nowhere to face: it keeps the
    // heading it has instead of snapping to the world's north.
    if (toDestination.sqrMagnitude() > kNoDirection) {
        const Quaternion level = Quaternion::LookRotation(toDestination);
        rb->MoveRotation(Quaternion::RotateTowards(transform().rotation(), level, turnSpeed));
        const Vector3 local = transform().InverseTransformDirection(toDestination);
        bearing = std::atan2(local.x, local.z);
    }
    if (anim) anim->SetFloat("TurnSpeed", bearing, turnDampTime, dt);
}

bool WhaleBehaviour::UpdateDestination() {
    if (!waypointParent) {
        WPNotFound.Raise();
        return false;
    }
    // A reference object given after the start (a pod that starts after its
    // whales) sets the first destination as soon as it is there.
    if (!hasDestination_) {
        currDestination = waypointParent->TransformPoint(offset);
        hasDestination_ = true;
        return false;
    }
    const float distance =
        GlobalFunctions::DistanceOnHorizontalPlane(transform().position(), currDestination);
    if (distance > stoppingDistance) return false;
    // Recomputed before the event, from the reference object in force now.
    currDestination = waypointParent->TransformPoint(offset);
    OnDestinationReached.Raise();
    return true;
}

void WhaleBehaviour::CheckObstacle() {
    if (chngDstnTimer <= obstcleDtctionFrqncy) return;
    const Vector3 position = transform().position();
    const Vector3 forward = transform().forward();
    RaycastHit hit;
    if (!Physics::Raycast(position, forward, hit, obstacleAvoidanceDistance, obstacleMask)) return;
    if (hit.collider) Log::Debug("Whale \"", name(), "\" turns from ", hit.collider->name());
    // Straight back the way it came, at the height it is heading for.
    currDestination = {position.x - forward.x * obstacleAvoidanceDistance, targetHeight,
                       position.z - forward.z * obstacleAvoidanceDistance};
    hasDestination_ = true;
    chngDstnTimer = 0.0f;
}

void WhaleBehaviour::Bleed(float dt) {
    bleedOffAmt += bleedOffSpeed * dt;
    if (bleedOffAmt <= 1.0f) return;
    if (health && !health->isDead()) health->BleedOffHealth(static_cast<int>(bleedOffAmt));
    // The fraction over the whole points is lost with them.
    bleedOffAmt = 0.0f;
}

void WhaleBehaviour::GetHurt(int /*damage*/) {
    currState = BehaviourStates::Hurt;
    if (!uiHlth &&
        missing_.Check(static_cast<bool>(WorldUI::instance), *this, "WorldUI.instance")) {
        uiHlth = WorldUI::instance->CreateWhaleHealth(transform());
    }
    if (anim) anim->SetTrigger("hurt");
}

void WhaleBehaviour::Healed() {
    if (missing_.Check(static_cast<bool>(ResultScreen::instance), *this, "ResultScreen.instance")) {
        ++ResultScreen::instance->NumTreatedWhales;
    }
    currState = BehaviourStates::Breathing;
    if (waypointParent) {
        currDestination = waypointParent->TransformPoint(offset);
        hasDestination_ = true;
    }
    if (isTied()) UnTie();
    if (anim) anim->Reset();
    if (uiHlth) Destroy(*uiHlth);
    uiHlth.Reset();
}

void WhaleBehaviour::Die() {
    // A whale carried off dies by the whaler's hand and then by its Health's
    // event as well; it is taken off the register and fades only once.
    if (dying_) return;
    dying_ = true;
    if (anim) anim->SetTrigger("Tie");
    if (missing_.Check(static_cast<bool>(WhaleTargeter::singleton), *this,
                       "WhaleTargeter.singleton")) {
        WhaleTargeter::singleton->WhaleDead(*this);
    }
    StartRoutine("FadeOut", FadeOut());
}

Routine WhaleBehaviour::FadeOut() {
    for (int blink = 0; blink < kBlinks; ++blink) {
        for (int frame = 0; frame < kFramesPerBlink; ++frame) co_await NextFrame();
        ToggleRenderers(transform());
    }
    Destroy(gameObject());
}

void WhaleBehaviour::Tie(Transform& anchor) {
    if (!missing_.Check(static_cast<bool>(tyingPoint), *this, "tyingPoint")) return;
    if (isTied()) return;  // one rope at a time: a second would tear the tree apart
    if (rb) Destroy(*rb);
    bodyOwed_ = false;
    tyingPoint->SetParent(&anchor, true);
    transform().SetParent(tyingPoint.get(), true);
    tyingPoint->SetLocalPosition(Vector3::zero());
    tyingPoint->SetLocalRotation(Quaternion::identity());
    if (anim) anim->SetTrigger("Tie");
}

void WhaleBehaviour::UnTie() {
    if (!isTied()) return;
    transform().SetParent(nullptr, true);
    tyingPoint->SetParent(&transform(), true);
    transform().SetRotation(Quaternion::identity());
    Vector3 position = transform().position();
    position.y = breathingDepth;
    transform().SetPosition(position);
    // A body destroyed by a Tie in this frame is still here until the frame
    // ends; the new one waits for it, so the whale never has two.
    if (rb) {
        bodyOwed_ = true;
    } else {
        AddBody();
    }
    Log::Debug("Untied");
}

void WhaleBehaviour::AddBody() {
    auto& body = gameObject().AddComponent<Rigidbody>();
    body.SetMass(mass);
    body.SetDrag(drag);
    body.SetAngularDrag(angularDrag);
    body.SetUseGravity(false);
    body.SetConstraints(constraints);
    rb = body;
}

}  // namespace Brinora
