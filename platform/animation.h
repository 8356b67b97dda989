#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Data-driven animation state machines. A controller is authored data (shared
// by every Animator that plays it); an Animator plays one, advancing in scaled
// game time in its Update.

struct AnimatorCondition {
    enum class Kind { Trigger, BoolIs, FloatGreater, FloatLess };
    Kind kind = Kind::Trigger;
    std::string parameter;
    bool boolValue = true;   // for BoolIs
    float threshold = 0.0f;  // for the float comparisons
};

struct AnimatorTransition {
    std::string from;  // empty: from any state other than `to`
    std::string to;
    // All must hold. A trigger that a transition uses is consumed by it.
    std::vector<AnimatorCondition> conditions;
    // Only once `from` has played to its end (and then as soon as the conditions hold).
    bool atEnd = false;
};

struct AnimatorState {
    std::string name;
    float duration = 1.0f;  // seconds at speed 1
    bool loop = false;      // a looping state never reaches its end
};

// At `time` seconds into `state`, call the receiver bound to `method`. An event
// at 0 fires on entering the state, one at the duration when it ends (before
// any transition leaves it); a looping state fires its events on every round.
struct AnimationEventSpec {
    std::string state;
    float time = 0.0f;
    std::string method;
    int intParameter = 0;  // handed to a receiver that takes an int (which sound, which step)
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;                     // entered when the Animator starts
    std::vector<AnimatorTransition> transitions;  // tried in order; the first that holds wins
    std::vector<AnimationEventSpec> events;
};

// Each Update advances the state by Time::deltaTime() x speed: transitions whose
// conditions hold are taken first, then the state plays on, firing the events it
// passes; time left over when a state ends and a transition leaves it carries
// into the next state within the same Update.
class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;
    // Advances by the real frame time rather than the scaled one, so what it
    // animates (a menu's doors) still moves while the game is paused.
    bool unscaledTime = false;

    // A trigger stays set until a transition consumes it (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // Eases the float toward `value` over about `dampTime` seconds, by the
    // `deltaTime` that passed since the last call (a physics step's, or a
    // frame's); call it every step. A `dampTime` <= 0 sets it at once.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;

    // Back to the initial state: every trigger, bool and float forgotten (with
    // the damping under way), and the default state entered afresh on the next
    // Update, its entry events included. The controller, speed and event
    // receivers stay.
    void Reset();

    // Empty before the first Update on a controller.
    const std::string& currentState() const { return state_; }
    // Seconds spent in the current state.
    float stateTime() const { return stateTime_; }
    // The current state's authored length in seconds; 0 before the first Update.
    float currentStateDuration() const;

    // Calls `method` of `receiver` when an event of the controller names `name`.
    // An event with no receiver logs a warning.
    template <class C>
    void BindEvent(std::string name, C* receiver, void (C::*method)()) {
        Ref<C> target(receiver);
        receivers_[std::move(name)] = [target, method](int) {
            if (C* live = target.get()) (live->*method)();
        };
    }
    // The same for a receiver that takes the event's `intParameter`.
    template <class C>
    void BindEvent(std::string name, C* receiver, void (C::*method)(int)) {
        Ref<C> target(receiver);
        receivers_[std::move(name)] = [target, method](int parameter) {
            if (C* live = target.get()) (live->*method)(parameter);
        };
    }

    void Update() override;

private:
    void Enter(const std::string& state);
    const AnimatorState* FindState(std::string_view name) const;
    bool TryTransitions(bool reachedEnd);
    void FireEvents(float from, float to);
    bool ConditionHolds(const AnimatorCondition& condition) const;
    void Advance(float seconds);
    void AdvanceLoop(const AnimatorState& state, float seconds);
    void CallReceiver(const AnimationEventSpec& event);

    std::string state_;
    float stateTime_ = 0.0f;
    bool missingStateReported_ = false;  // so a broken controller logs once, not every frame
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    // Rate of change (per second) of each float being damped, kept between calls.
    std::map<std::string, float, std::less<>> dampVelocities_;
    std::map<std::string, std::function<void(int)>, std::less<>> receivers_;
};
