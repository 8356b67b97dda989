#pragma once

#include "engine/input/input_keys.h"
#include "platform/input.h"
#include "platform/math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The table of rebindable controls: what each row drives and what drives it
// until the player says otherwise. One row per direction of an axis, so a key
// and a stick's direction can be bound alike.

struct BindingTarget {
    bool isAxis;
    std::uint8_t index;  // a VirtualAxis or VirtualButton by isAxis
    // For an axis: the value the row gives when fully pressed (+1 or -1).
    float direction = 1.0f;
};

constexpr BindingTarget ToAxis(VirtualAxis axis, float direction) {
    return {true, std::uint8_t(axis), direction};
}
constexpr BindingTarget ToButton(VirtualButton button) {
    return {false, std::uint8_t(button), 1.0f};
}

// What one row is bound to: up to two keys and two pad inputs; Count marks a
// free place. The used places come first.
struct RowBinding {
    std::array<InputKey, 2> keys{InputKey::Count, InputKey::Count};
    std::array<PadInput, 2> pads{PadInput::Count, PadInput::Count};

    bool operator==(const RowBinding&) const = default;
};

// A control row as the game ships it: what it is, the virtual input it drives
// and the inputs bound to it by default.
struct ControlRowDefinition {
    ControlRow row;
    BindingTarget target;
    RowBinding defaults;
};

std::span<const ControlRowDefinition> ControlRowDefinitions();

inline constexpr std::size_t kControlRowCount = 20;

// A stick's dead zone, as a fraction of full deflection: resting sticks drift
// by a few percent and must not creep the ship.
inline constexpr float kStickDeadzone = 0.2f;
// Past this deflection a stick's direction counts as a pressed button.
inline constexpr float kStickPressed = 0.5f;

// Radial dead zone: a stick inside it reads zero; outside, the deflection is
// rescaled so that just past the edge reads about zero and full reads one, in
// the same direction. The result's length never exceeds one.
Vector2 ApplyStickDeadzone(Vector2 stick, float deadzone = kStickDeadzone);
