#include "content/doors_controller.h"

#include "management_ui/door_animation_names.h"

#include <string>

namespace {

// Quick enough not to stand between the player and the screen they asked for,
// slow enough to read as doors.
constexpr float kCloseSeconds = 0.35f;
// Shut long enough for the screen behind them to change unseen.
constexpr float kShutSeconds = 0.15f;
constexpr float kOpenSeconds = 0.35f;
// Opening all the way travels further than parting to frame a message.
constexpr float kOpenFullSeconds = 0.45f;

AnimatorCondition Trigger(std::string name) {
    AnimatorCondition condition;
    condition.kind = AnimatorCondition::Kind::Trigger;
    condition.parameter = std::move(name);
    return condition;
}

AnimatorTransition OnTrigger(std::string from, std::string to, std::string trigger,
                             bool atEnd = false) {
    return {std::move(from), std::move(to), {Trigger(std::move(trigger))}, atEnd};
}

AnimatorTransition AtEnd(std::string from, std::string to) {
    return {std::move(from), std::move(to), {}, true};
}

}  // namespace

std::shared_ptr<const AnimatorController> DoorsController() {
    auto doors = std::make_shared<AnimatorController>();
    doors->name = "Doors";
    doors->states = {
        {DoorStates::OpenFull, 1.0f, true},  // apart, the map in view
        {DoorStates::Open, 1.0f, true},      // parted around a message
        {DoorStates::Closing, kCloseSeconds, false},
        {DoorStates::Closed, kShutSeconds, false},
        {DoorStates::Opening, kOpenSeconds, false},
        {DoorStates::OpeningFull, kOpenFullSeconds, false},
    };
    doors->defaultState = DoorStates::OpenFull;
    doors->transitions = {
        // Closing wins over everything, from wherever the doors are.
        OnTrigger(DoorStates::OpenFull, DoorStates::Closing, DoorTriggers::Close),
        OnTrigger(DoorStates::Open, DoorStates::Closing, DoorTriggers::Close),
        OnTrigger(DoorStates::Opening, DoorStates::Closing, DoorTriggers::Close),
        OnTrigger(DoorStates::OpeningFull, DoorStates::Closing, DoorTriggers::Close),
        // A second close while closing is the same close: it is used up here
        // so that it does not shut the doors again after they open.
        OnTrigger(DoorStates::Closing, DoorStates::Closing, DoorTriggers::Close),
        // A close while shut re-enters the shut state, so the screen it names
        // changes too, once.
        OnTrigger(DoorStates::Closed, DoorStates::Closed, DoorTriggers::Close),
        AtEnd(DoorStates::Closing, DoorStates::Closed),
        OnTrigger(DoorStates::Closed, DoorStates::Opening, DoorTriggers::Open, true),
        OnTrigger(DoorStates::Closed, DoorStates::OpeningFull, DoorTriggers::OpenFull, true),
        AtEnd(DoorStates::Opening, DoorStates::Open),
        AtEnd(DoorStates::OpeningFull, DoorStates::OpenFull),
    };
    doors->events = {
        {DoorStates::Closed, 0.0f, DoorEvents::DoorsClosed},
        {DoorStates::OpeningFull, kOpenFullSeconds, DoorEvents::DoorsOpened},
    };
    return doors;
}
