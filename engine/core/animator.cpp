/*
 * Plays a controller's states: parameters set by game code decide the transitions, and the passing
 * of time fires the events bound to receivers. Update makes sure there is a current state, then
 * Advance spends the frame's seconds, trying transitions before each stretch of time and carrying
 * what is left into the next state. Enter and FireEvents share the events between them: Enter
 * calls those at time 0 or below, FireEvents those later. Receivers run in the middle of this and
 * may change parameters or the controller, so state is looked up by name again at each step.
 */
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Bounds the state changes of one Update, so two states whose transitions always
// hold cannot spin for ever; a sane controller changes state a few times at most.
constexpr int kMaxStepsPerUpdate = 64;

}  // namespace

void Animator::SetTrigger(std::string_view name) {
    triggers_.insert_or_assign(std::string(name), true);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto found = triggers_.find(name); found != triggers_.end()) found->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto found = triggers_.find(name);
    return found != triggers_.end() && found->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    bools_.insert_or_assign(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    auto found = bools_.find(name);
    return found != bools_.end() && found->second;
}

namespace {

// The entry for `name`, made on first use only: a float set every step must
// not build a key each time.
float& Slot(std::map<std::string, float, std::less<>>& map, std::string_view name) {
    auto found = map.find(name);
    if (found == map.end()) found = map.emplace(std::string(name), 0.0f).first;
    return found->second;
}

}  // namespace

void Animator::SetFloat(std::string_view name, float value) {
    Slot(floats_, name) = value;
    // A value set outright ends any damping, so a later damped call starts at rest.
    if (auto found = dampVelocities_.find(name); found != dampVelocities_.end())
        found->second = 0.0f;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    // The negated test also sends a NaN dampTime to the plain, immediate set.
    if (!(dampTime > 0.0f)) {
        SetFloat(name, value);
        return;
    }
    float& current = Slot(floats_, name);
    // The velocity is kept under the parameter's name between calls, so a damped value needs
    // repeated calls to reach its target.
    current = Math::SmoothDamp(current, value, Slot(dampVelocities_, name), dampTime, deltaTime);
}

// With state_ empty, the next Update enters the default state again and fires its time 0 events.
// Bound receivers are kept.
void Animator::Reset() {
    triggers_.clear();
    bools_.clear();
    floats_.clear();
    dampVelocities_.clear();
    state_.clear();
    stateTime_ = 0.0f;
    missingStateReported_ = false;
}

float Animator::GetFloat(std::string_view name) const {
    auto found = floats_.find(name);
    return found != floats_.end() ? found->second : 0.0f;
}

const AnimatorState* Animator::FindState(std::string_view name) const {
    if (!controller) return nullptr;
    for (const AnimatorState& state : controller->states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

float Animator::currentStateDuration() const {
    const AnimatorState* state = FindState(state_);
    return state ? state->duration : 0.0f;
}

void Animator::Update() {
    if (!controller) return;
    // Events may swap the controller; this copy keeps the one being played alive.
    const std::shared_ptr<const AnimatorController> playing = controller;
    // This is true on the first Update, when state_ is empty, and after a swap to a controller
    // that lacks the current state. If the new controller has a state of the same name, play goes
    // on in it at the same stateTime_.
    if (!FindState(state_)) {
        if (!FindState(playing->defaultState)) {
            if (!missingStateReported_) {
                Log::Error("The animation controller \"", playing->name, "\" on \"", name(),
                           "\" has no state \"", playing->defaultState, "\" to start in.");
                missingStateReported_ = true;
            }
            return;
        }
        Enter(playing->defaultState);
    }
    const float frame = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A negative speed holds the state where it is rather than running it backwards; transitions
    // are still tried.
    Advance(std::max(0.0f, frame * speed));
}

void Animator::Enter(const std::string& state) {
    state_ = state;
    stateTime_ = 0.0f;
    // FireEvents leaves out its start time, so events at 0 would be missed if they were not called
    // here. If a receiver swaps the controller, this loop finishes over the old one's events,
    // which Update's copy keeps alive.
    for (const AnimationEventSpec& event : controller->events) {
        if (event.state == state_ && event.time <= 0.0f) CallReceiver(event);
    }
}

// A parameter that was never set reads as false or 0, so BoolIs with boolValue false holds from
// the start.
bool Animator::ConditionHolds(const AnimatorCondition& condition) const {
    switch (condition.kind) {
        case AnimatorCondition::Kind::Trigger:
            return IsTriggerSet(condition.parameter);
        case AnimatorCondition::Kind::BoolIs:
            return GetBool(condition.parameter) == condition.boolValue;
        case AnimatorCondition::Kind::FloatGreater:
            return GetFloat(condition.parameter) > condition.threshold;
        case AnimatorCondition::Kind::FloatLess:
            return GetFloat(condition.parameter) < condition.threshold;
    }
    return false;
}

// Takes the first transition in list order that applies, so order is priority. One without
// conditions holds at once, or at the state's end if atEnd is set.
bool Animator::TryTransitions(bool reachedEnd) {
    for (const AnimatorTransition& transition : controller->transitions) {
        // An empty `from` means any state but the target itself, which would otherwise be entered
        // again and again while the conditions hold. A transition that names its own target as
        // `from` may restart it.
        if (transition.from.empty() ? transition.to == state_ : transition.from != state_) continue;
        if (transition.atEnd && !reachedEnd) continue;
        const bool holds =
            std::all_of(transition.conditions.begin(), transition.conditions.end(),
                        [this](const AnimatorCondition& c) { return ConditionHolds(c); });
        if (!holds) continue;
        if (!FindState(transition.to)) {
            Log::Error("The animation controller \"", controller->name, "\" has a transition to \"",
                       transition.to, "\", which is not one of its states.");
            continue;
        }
        // Triggers are used up by the transition that is taken and by no other. This comes before
        // Enter, so a trigger set by a receiver during Enter survives for the next transition.
        for (const AnimatorCondition& condition : transition.conditions) {
            if (condition.kind == AnimatorCondition::Kind::Trigger)
                ResetTrigger(condition.parameter);
        }
        Enter(transition.to);
        return true;
    }
    return false;
}

// Take a state of 1 second standing at 0.9, with 0.3 seconds to spend. The first step fires events
// up to 1 and leaves 0.2; the second finds the state ended and follows an atEnd transition; the
// third moves the new state on by 0.2.
void Animator::Advance(float seconds) {
    for (int step = 0; step < kMaxStepsPerUpdate; ++step) {
        const AnimatorState* state = FindState(state_);
        if (!state) return;  // an event changed the controller under us
        // A looping state never counts as ended, so atEnd transitions do not leave it.
        const bool ended = !state->loop && stateTime_ >= state->duration;
        if (TryTransitions(ended)) continue;
        // Tested after the transitions, so a frame of no time can still change state.
        if (seconds <= 0.0f) return;
        if (state->loop) {
            AdvanceLoop(*state, seconds);
            return;
        }
        if (ended) {
            stateTime_ += seconds;  // resting at its end until a transition leaves
            return;
        }
        const float toEnd = state->duration - stateTime_;
        if (seconds < toEnd) {
            FireEvents(stateTime_, stateTime_ + seconds);
            stateTime_ += seconds;
            return;
        }
        FireEvents(stateTime_, state->duration);
        stateTime_ = state->duration;
        seconds -= toEnd;
    }
    Log::Warning("The animation controller \"", controller->name, "\" on \"", name(),
                 "\" changed state ", kMaxStepsPerUpdate,
                 " times in one frame; its transitions may form a loop that always holds.");
}

void Animator::AdvanceLoop(const AnimatorState& state, float seconds) {
    // A round of no length would make fmod return NaN and the loop below take no time off `left`.
    if (state.duration <= 0.0f) {
        stateTime_ += seconds;
        return;
    }
    // stateTime_ keeps growing; events are placed within the current round.
    float round = std::fmod(stateTime_, state.duration);
    float left = seconds;
    // With a duration of 1, a round at 0.8 and 1.5 seconds to spend, events fire over 0.8 to 1,
    // then 0 to 1, then 0 to 0.3. The bound limits the rounds whose events fire after a very long
    // frame; stateTime_ still gets the full time.
    for (int rounds = 0; left > 0.0f && rounds < kMaxStepsPerUpdate; ++rounds) {
        const float toRoundEnd = state.duration - round;
        if (left < toRoundEnd) {
            FireEvents(round, round + left);
            break;
        }
        FireEvents(round, state.duration);
        left -= toRoundEnd;
        round = 0.0f;
        // A new round starts like Enter does, with the events at time 0 that FireEvents leaves
        // out.
        for (const AnimationEventSpec& event : controller->events) {
            if (event.state == state_ && event.time <= 0.0f) CallReceiver(event);
        }
    }
    stateTime_ += seconds;
}

void Animator::FireEvents(float from, float to) {
    for (const AnimationEventSpec& event : controller->events) {
        // The start is excluded and the end included, so an event at 0.5 fires once when one step
        // ends at 0.5 and the next begins there.
        if (event.state == state_ && event.time > from && event.time <= to) CallReceiver(event);
    }
}

void Animator::CallReceiver(const AnimationEventSpec& event) {
    auto found = receivers_.find(event.method);
    if (found == receivers_.end()) {
        Log::Warning("The animation event \"", event.method, "\" of state \"", event.state,
                     "\" in controller \"", controller->name, "\" on \"", name(),
                     "\" has no receiver.");
        return;
    }
    // A copy, so a receiver that binds this event anew does not destroy the call it runs in.
    const std::function<void(int)> receive = found->second;
    receive(event.intParameter);
}
