/*
 * Gives a component its view of the world around it: identity and transform come from its game
 * object, while enable events and named routines go through the current World. Transform, name and
 * tag lookups need a game object to be set; SetEnabled and the state queries also work without
 * one.
 */
#include "platform/component.h"

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/log.h"

// Copies the enabled flag directly, not through SetEnabled, so copying does not itself raise
// OnEnabledChanged.
Component::Component(const Component& other)
    : Object(other), cloner_(other.cloner_), hooks_(other.hooks_), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored first, so whatever the World calls already sees the new state.
    if (gameObject_) World::Current().OnEnabledChanged(*this);
}

bool Component::destroyPending() const {
    return destroyPending_ || (gameObject_ && gameObject_->destroyPending());
}

bool Component::isActiveAndEnabled() const {
    // Components of a template report false even when enabled.
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() &&
           !gameObject_->isTemplate();
}

void Component::StartRoutine(std::string_view name, Routine routine) {
    World& world = World::Current();
    // Its routines were stopped, or are about to be, before the memory goes:
    // one started now would run on a freed component.
    if (world.IsBeingDestroyed(*this)) {
        Log::Error("Routine \"", name, "\" could not start: \"", this->name(),
                   "\" is being destroyed. Start it on an object that outlives this one, or "
                   "before calling Destroy.");
        return;  // `routine` destroys the unstarted coroutine
    }
    world.routines().Start(*this, name, std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    World::Current().routines().Stop(*this, name);
}

void Component::StopAllRoutines() { World::Current().routines().StopAll(*this); }

bool Component::IsRoutineRunning(std::string_view name) const {
    return World::Current().routines().IsRunning(*this, name);
}
