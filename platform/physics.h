#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Rigid bodies, colliders, contacts and ray casts.
//
// Bodies move only in fixed steps (Time::fixedDeltaTime), right after every
// FixedUpdate. A step applies the forces added since the last step, then drag,
// solves contacts, and writes the new poses to the transforms. Moving a
// body's transform by hand teleports the body at the next step.
//
// Then the step's contact callbacks run (Component::OnTriggerEnter/Stay/Exit
// and OnCollisionEnter/Stay/Exit) on the components of both objects, and of
// the body's object where a collider sits on a child; each callback names the
// receiver's own collider it concerns (`thisCollider`), so a component can
// tell its own volume from a child's. Order within a step: the exits (trigger,
// then collision), the trigger enters, the trigger stays, the collision
// enters, the collision stays; each kind ordered by when the colliders
// involved first joined the world (for a scene's own colliders, their
// creation order), so a run always replays the same way.
//
// Every enter a receiver hears is followed by exactly one exit, and no exit
// comes without its enter, so a receiver may count what is inside it:
// - A contact lives on while both colliders stay live, whatever happens to
//   their bodies (a body destroyed and another added, a body switched off),
//   their size or scale: if they still touch after the next step it stays,
//   otherwise it exits then.
// - Changing a collider's trigger flag ends its contacts of the old kind with
//   an exit, and those of the new kind enter, in the next step.
// - A collider that is disabled or deactivated leaves the world at once; the
//   colliders it touched get their exit in the next step. The leaving side's
//   own receivers (its object's and its body's, unless they are being
//   destroyed or were disabled before) hear the exit of every contact it had
//   at once, as it goes, even while they are being switched off with it:
//   coming back, it enters anew.
// - A collider that is destroyed leaves silently: nothing is told, and it is
//   absent (Ref<T> tests false) from the end of the frame.
//
// Small fast bodies are swept (continuous collision): a body that moves more
// than its own smallest half-size in a step is stopped at the first solid
// collider on its path, and the triggers it crossed are entered in that step
// and left in the next, so a rocket at full speed never passes a hull unseen.
//
// Kinematic bodies are moved only by MovePosition/MoveRotation (or their
// transforms); they push dynamic bodies as if infinitely heavy, raise every
// contact, and report the velocity they moved at.

class Rigidbody;
class PhysicsWorld;

namespace detail {
struct ColliderState;
struct BodyState;
}  // namespace detail

// The 32 layers of game objects (GameObject::layer), by name. Layers 0 to 7
// carry the built-in names "Default", "TransparentFX", "Ignore Raycast",
// "Water" (4) and "UI" (5); the game names its own layers from 8 up.
class LayerMask {
public:
    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of `layer`, or the empty text for an unnamed or invalid layer.
    static std::string LayerToName(int layer);
    // The bits of the named layers. An unknown name adds nothing and logs a warning.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Names a game layer (8..31) for the rest of the run. Refused, with an
    // error, for a built-in layer, an index out of range or a name in use.
    static bool SetLayerName(int layer, std::string name);
};

// Triangles of a static collision mesh, in the object's own space.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
};

// A collision shape on a game object. It moves with the rigid body on its own
// object or, failing that, on its nearest ancestor; without a body it is
// static, and it still follows its transform when game code moves it. The
// shape is sized by the object's scale when it joins the world (on enable).
// Contacts between two colliders are reported only when at least one of them
// moves with a body, and never between colliders of the same body.
class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule, Mesh };

    ~Collider() override;

    // A trigger reports overlaps and is passed through; ray casts ignore it.
    bool isTrigger() const { return isTrigger_; }
    // Ends its contacts of the old kind with exits at the next step.
    void SetTrigger(bool trigger);
    // The shape's offset in the object's own space.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    Shape shape() const { return shape_; }
    // The body this collider moves with (for a trigger, the body carrying it),
    // or nullptr while it is static. Known from the first physics step (or
    // query) after it joined.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(Shape shape);
    Collider(const Collider& other);
    // A size changed: the shape is built again at the next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Shape shape_;
    bool isTrigger_ = false;
    Vector3 center_;
    int ignoredPairs_ = 0;                          // pairs of Physics::IgnoreCollision naming it
    std::unique_ptr<detail::ColliderState> state_;  // from its first enable to its destruction
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    BoxCollider(const BoxCollider&) = default;

    // Edge lengths in the object's own space, before scale.
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

private:
    Vector3 size_ = Vector3::one();
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    SphereCollider(const SphereCollider&) = default;

    // Metres before scale; scaled by the largest axis of the object's scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

// A cylinder with half-sphere caps along one axis of the object.
class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() : Collider(Shape::Capsule) {}
    CapsuleCollider(const CapsuleCollider&) = default;

    // Metres before scale; the radius scales by the larger of the two other axes.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Overall length including both caps; never less than twice the radius in effect.
    float height() const { return height_; }
    void SetHeight(float height);
    Axis direction() const { return direction_; }
    void SetDirection(Axis direction);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

// A triangle mesh for static scenery such as islands. It cannot move with a
// rigid body: on a body's object it is left out of the body with an error.
class MeshCollider final : public Collider {
public:
    MeshCollider() : Collider(Shape::Mesh) {}
    MeshCollider(const MeshCollider&) = default;

    // Shared by clones; never changed once given.
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);

private:
    std::shared_ptr<const CollisionMesh> mesh_;
};

// How AddForce and AddTorque read their vector.
enum class ForceMode {
    Force,           // newtons (newton metres), spread over the step: divided by mass
    Acceleration,    // metres per second squared over the step, whatever the mass
    Impulse,         // newton seconds at once: divided by mass
    VelocityChange,  // metres (radians) per second at once, whatever the mass
};

// Axes of motion and rotation a body may not use, in world axes.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) |
                                             static_cast<std::uint8_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flags)) != 0;
}

// A simulated body. Its shape is made of the solid colliders on its object and
// on the descendants that have no body of their own; its centre of mass is the
// object's origin. It never falls asleep while the game runs.
//
// Drag works per step as velocity × (1 − drag × dt), never below zero.
class Rigidbody final : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Kilograms; values at or below zero are taken as a very light body.
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Per second; 0 keeps the velocity.
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag) { angularDrag_ = angularDrag; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
    // A kinematic body ignores forces, gravity and contacts' pushes; it goes
    // where MovePosition/MoveRotation send it, at the velocity that takes in
    // one step, and pushes the dynamic bodies in its way.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // Metres per second, world axes. For a kinematic body, the velocity of
    // its last move (read only: setting it does nothing).
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
    // Radians per second about the world axes.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 angularVelocity) { angularVelocity_ = angularVelocity; }

    // The pose after the last step (or teleport).
    Vector3 position() const { return position_; }
    Quaternion rotation() const { return rotation_; }

    // Applied at the next step; everything added before it adds up.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A push at a world point: the force, and the torque it has about the
    // centre of mass (the object's origin).
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // Metres per second of the body's material at a world point, after the last step.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // Pose requests, carried out at the next step; the last request of each
    // kind before the step wins. A dynamic body is teleported; a kinematic
    // one sweeps there over the step, with the velocity that takes.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    struct Push {
        Vector3 force;         // N, or N·m for torque
        Vector3 acceleration;  // m/s², or rad/s²
        Vector3 impulse;       // N·s, or N·m·s
        Vector3 velocityChange;
    };

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Vector3 position_;
    Quaternion rotation_;
    Push linear_;   // since the last step
    Push angular_;  // since the last step
    bool movePositionPending_ = false;
    bool moveRotationPending_ = false;
    Vector3 requestedPosition_;
    Quaternion requestedRotation_;
    std::unique_ptr<detail::BodyState> state_;  // from its first enable to its destruction
};

// A contact between solid colliders, as seen from one side.
struct Collision {
    Collider& collider;      // the other side's collider
    Collider& thisCollider;  // the receiver's own collider (or its child's) that touches
    Rigidbody* rigidbody;    // the other side's body, or nullptr for a static collider
    Vector3 impulse;  // N·s: the impulse that resolved the contact in the last step, on this side
    Vector3 point;    // a world point of the contact (the last one known, for an exit)
    Vector3 normal;   // unit: the way the contact pushes this side
    Vector3 relativeVelocity;  // m/s: the other side's velocity at the point, less this side's

    // The other side's body object if it has a body, else its collider's object.
    GameObject& gameObject() const {
        return rigidbody ? rigidbody->gameObject() : collider.gameObject();
    }
};

// A trigger overlap, as seen from one side.
struct TriggerContact {
    Collider& collider;      // the other side's collider
    Collider& thisCollider;  // the receiver's own collider (or its child's) that overlaps
};

// The nearest hit of a ray cast.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;         // unit, pointing away from the surface hit
    float distance = 0.0f;  // metres from the ray's origin
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the body the collider moves with, if any
};

class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

    // The nearest non-trigger collider on one of `layerMask`'s layers along the
    // ray, within `maxDistance` metres. A collider that holds the origin is not
    // hit. `direction` need not be a unit vector; a zero one hits nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = kDefaultRaycastLayers);

    // Keeps the two colliders from ever touching (or lets them touch again).
    // The choice stays while either is disabled, until one is destroyed.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // Like Raycast, for a sphere of `radius` metres swept along the ray; the
    // hit's distance is how far the sphere's centre travelled. A collider the
    // sphere overlaps at the start is not hit.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = std::numeric_limits<float>::infinity(),
                           std::uint32_t layerMask = kDefaultRaycastLayers);
    // The non-trigger colliders on `layerMask`'s layers that overlap the
    // sphere, each once, in the order they joined the world. `results` is
    // cleared first and keeps its capacity, so a reused list costs nothing.
    static void OverlapSphere(Vector3 center, float radius, std::vector<Ref<Collider>>& results,
                              std::uint32_t layerMask = kAllLayers);

    // Whether colliders on layer `a` touch colliders on layer `b` (either
    // order): contacts and triggers both; queries choose layers by their masks.
    // All pairs touch unless told; the choice holds for the rest of the run.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // Metres per second squared; (0, −9.81, 0) unless changed.
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
};
