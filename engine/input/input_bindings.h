#pragma once

#include "engine/input/input_keys.h"
#include "platform/math.h"

#include <cstdint>
#include <span>

// Which key, pad button or stick drives which named control: one table that the
// input state reads when it latches a frame, so changing a binding is one line.

enum class SourceKind : std::uint8_t { Key, PadButton, PadAxis };

struct BindingSource {
    SourceKind kind;
    std::uint8_t code;  // an InputKey, PadButton or PadAxis by kind
};

constexpr BindingSource FromKey(InputKey key) { return {SourceKind::Key, std::uint8_t(key)}; }
constexpr BindingSource FromPad(PadButton button) {
    return {SourceKind::PadButton, std::uint8_t(button)};
}
constexpr BindingSource FromStick(PadAxis axis) {
    return {SourceKind::PadAxis, std::uint8_t(axis)};
}

struct BindingTarget {
    bool isAxis;
    std::uint8_t index;  // a VirtualAxis or VirtualButton by isAxis
};

constexpr BindingTarget ToAxis(VirtualAxis axis) { return {true, std::uint8_t(axis)}; }
constexpr BindingTarget ToButton(VirtualButton button) { return {false, std::uint8_t(button)}; }

struct Binding {
    BindingSource source;
    BindingTarget target;
    // For an axis: +1 or -1, the value a key or pad button gives when held, or
    // the factor on a stick's value. Unused for buttons.
    float direction = 1.0f;
};

std::span<const Binding> Bindings();

// A stick's dead zone, as a fraction of full deflection: resting sticks drift
// by a few percent and must not creep the ship.
inline constexpr float kStickDeadzone = 0.2f;

// Radial dead zone: a stick inside it reads zero; outside, the deflection is
// rescaled so that just past the edge reads about zero and full reads one, in
// the same direction. The result's length never exceeds one.
Vector2 ApplyStickDeadzone(Vector2 stick, float deadzone = kStickDeadzone);
