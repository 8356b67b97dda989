#pragma once

#include "platform/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TriggerContact;
class Component;
class Routine;

namespace detail {

// Which hooks a component type overrides, so the frame loop and the contact
// callbacks only visit components that have something to do.
enum HookMask : std::uint16_t {
    kHookUpdate = 1 << 0,
    kHookFixedUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
    kHookTriggerEnter = 1 << 3,
    kHookTriggerStay = 1 << 4,
    kHookTriggerExit = 1 << 5,
    kHookCollisionEnter = 1 << 6,
    kHookCollisionStay = 1 << 7,
    kHookCollisionExit = 1 << 8,
};

using ComponentCloner = std::unique_ptr<Component> (*)(const Component&);
class CloneSession;

}  // namespace detail

// A behaviour attached to a game object. The engine calls the hooks below;
// game code overrides the ones it needs and never calls them itself.
//
// Order (Engine::RunFrame in engine/engine.cpp runs the whole frame):
//   Awake      once, when the object is first active (after the whole scene is built)
//   OnEnable   each time the component becomes enabled and its object active
//   Start      once, before the first FixedUpdate or Update
//   FixedUpdate, Update, LateUpdate   while enabled and active
//   OnDisable  each time it stops being enabled and active, and before OnDestroy
//   OnDestroy  once, at the end of the frame it was destroyed in (if it was awake)
//
// A component type must be copy-constructible to be cloned from a template: the
// copy is the clone's authoring state, and its Refs to objects inside the
// template are re-pointed at the clone's objects.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in the hierarchy, and not yet destroyed.
    bool isActiveAndEnabled() const;
    // Destroy was called on it or its object; it still answers until the frame ends.
    bool destroyPending() const;
    // Whether its type overrides the hooks of `hooks` (detail::HookMask bits).
    bool HasHooks(std::uint16_t hooks) const { return (hooks_ & hooks) != 0; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs `routine` up to its first wait and keeps it running under `name`.
    // Several routines may share a name; StopRoutine stops all of them.
    // Refused, with an error, while the object is inactive.
    void StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts, raised after each physics step by the physics backend; see
    // platform/physics.h for when each one comes.
    virtual void OnTriggerEnter(const TriggerContact& /*contact*/) {}
    virtual void OnTriggerStay(const TriggerContact& /*contact*/) {}
    virtual void OnTriggerExit(const TriggerContact& /*contact*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    friend class detail::CloneSession;

    GameObject* gameObject_ = nullptr;  // the owner; set when attached, never null after
    detail::ComponentCloner cloner_ = nullptr;
    std::uint64_t creationSerial_ = 0;  // order of creation across the whole world
    std::uint16_t hooks_ = 0;           // detail::HookMask bits
    bool enabled_ = true;
    bool awakened_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    int routineCount_ = 0;
};

// GetComponent and its kin are defined beside GameObject's own, which they
// call. A source that calls them without seeing those definitions compiles and
// then fails to link unless another source happens to instantiate the same
// one, so every user of a component gets them here. (game_object.h includes
// this header first; #pragma once makes the pair safe in either order.)
#include "platform/game_object.h"  // IWYU pragma: export
