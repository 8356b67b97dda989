#pragma once

#include "platform/animation.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/missing_wiring.h"
#include "platform/physics.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/transform.h"

#include <cstdint>

class Health;

namespace Brinora {

// One whale. Every physics step its state runs: it swims at depth toward a
// point in its reference object's frame, rises to breathe on a timer, and lies
// still and bleeding once hurt until a healer brings it back to full health.
// It moves only by pose requests on its kinematic body, never by forces.
//
// Tied to a whaling ship it has no body: its tying point hangs from the
// ship's anchor and the whale hangs from its tying point (the usual parenting
// turned round), so it travels with the ship. Dying, it blinks out over 80
// frames and is destroyed.
class WhaleBehaviour : public Component {
public:
    enum class BehaviourStates { Swimming = 0, Breathing = 1, Hurt = 2, MovingToSurface = 3 };

    // The destination is `offset` in this object's frame. A pod overwrites it;
    // may be absent, and then the whale keeps the destination it has.
    Ref<Transform> waypointParent;
    Vector3 offset;
    float stoppingDistance = 3.0f;   // metres, |dx| + |dz|
    float movementSpeed = 3.0f;      // metres per second, ahead
    float depthMoveSpeed = 0.5f;     // fraction of the height gap closed per second
    float turnSpeed = 1.0f;          // degrees per physics step at most
    float turnDampTime = 0.3f;       // seconds, for the turn animation
    float swimmingDepth = -3.0f;     // world height held while swimming
    float breathingDepth = 0.0f;     // world height held while breathing
    float breathTime = 20.0f;        // seconds under water between breaths
    float breathingTime = 8.0f;      // seconds at the surface
    float bleedOffSpeed = 1.0f;      // hit points a second while hurt
    Ref<Transform> tyingPoint;       // a child where the harpoon rope is fastened
    bool isOnSurface = false;        // from a breath's start to its normal end; kept while hurt
    std::uint32_t obstacleMask = 0;  // layers that turn a breathing whale back
    float obstacleAvoidanceDistance = 10.0f;  // metres: the probe's length and the retreat's
    float obstcleDtctionFrqncy = 1.0f;        // seconds between probes
    // The body a whale gets back when a rope lets it go.
    float mass = 1000.0f;
    float drag = 1.0f;
    float angularDrag = 1.0f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Event<> OnDestinationReached;
    Event<> WPNotFound;  // every step while waypointParent is absent

    Vector3 currDestination;
    BehaviourStates currState = BehaviourStates::Swimming;
    float targetHeight = 0.0f;   // 0 until the first rise to breathe
    float cumBreathTime = 0.0f;  // seconds of swimming left before the next breath
    float cumBreathingTime = 0.0f;
    float cumSurfaceTime = 0.0f;  // never reloaded: the rise to the surface lasts one step
    float chngDstnTimer = 0.0f;   // seconds since the last obstacle retreat
    float bleedOffAmt = 0.0f;     // blood lost and not yet taken off the hit points
    Ref<GameObject> uiHlth;       // the bar over a hurt whale, when the HUD made one

    // Whether the whale has a destination yet: until its reference object is
    // first present it keeps its heading rather than swim for the origin.
    bool hasDestination() const { return hasDestination_; }
    // Hanging from a rope: its parent is its own tying point.
    bool isTied() const;
    bool isDying() const { return dying_; }

    void Tie(Transform& anchor);
    void UnTie();
    // Once only, however it is reached (a whaler carrying it off, its death).
    void Die();
    void Jump() {}

    void Start() override;
    void FixedUpdate() override;

private:
    void Move(float dt);
    void Turn(Vector3 toDestination, float dt);
    bool UpdateDestination();
    void CheckObstacle();
    void Bleed(float dt);
    void GetHurt(int damage);
    void Healed();
    void AddBody();
    Routine FadeOut();

    Ref<Animator> anim;
    Ref<Health> health;
    Ref<Rigidbody> rb;
    bool hasDestination_ = false;
    bool dying_ = false;
    // Untied in the frame it was tied: the old body goes at the end of the
    // frame, and the new one is added once it has.
    bool bodyOwed_ = false;
    MissingWiring missing_;
};

}  // namespace Brinora
