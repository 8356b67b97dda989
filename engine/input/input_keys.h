#pragma once

#include "platform/input_names.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Our own names for what the player presses and what the game reads, so that
// only the SDL backend knows SDL's codes. Every enum ends in Count, which sizes
// the fixed arrays keyed by it.

// The keyboard keys we bind, by position (a French layout's Z sits where W is).
// clang-format off
enum class InputKey : std::uint8_t {
    W, A, S, D, Up, Down, Left, Right,  // move
    I, J, K, L,                         // aim
    Q, E,                               // camera
    Space, R,                           // missile, direction
    Escape, Return,                     // close, confirm
    Count
};
// clang-format on

// Game-controller buttons in the common layout (A is the bottom face button).
enum class PadButton : std::uint8_t { A, B, LeftShoulder, RightShoulder, Count };

// Game-controller stick axes, each in [-1, 1] with y up. X and Y of one stick
// sit next to each other, X first.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, Count };

// The named controls the game reads through Input.
enum class VirtualAxis : std::uint8_t { Horizontal, Vertical, AimX, AimY, CamH, Count };
enum class VirtualButton : std::uint8_t { Dir, Missile, Cancel, Submit, Count };

template <class E>
constexpr std::size_t CountOf() {
    return static_cast<std::size_t>(E::Count);
}

template <class E>
constexpr std::size_t IndexOf(E value) {
    return static_cast<std::size_t>(value);
}

// In the order of the enums above.
inline constexpr std::array<std::string_view, CountOf<VirtualAxis>()> kAxisNames = {
    InputNames::Horizontal, InputNames::Vertical, InputNames::AimX, InputNames::AimY,
    InputNames::CamH};
inline constexpr std::array<std::string_view, CountOf<VirtualButton>()> kButtonNames = {
    InputNames::Dir, InputNames::Missile, InputNames::Cancel, InputNames::Submit};

constexpr std::optional<VirtualAxis> FindAxis(std::string_view name) {
    for (std::size_t i = 0; i < kAxisNames.size(); ++i) {
        if (kAxisNames[i] == name) return static_cast<VirtualAxis>(i);
    }
    return std::nullopt;
}

constexpr std::optional<VirtualButton> FindButton(std::string_view name) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        if (kButtonNames[i] == name) return static_cast<VirtualButton>(i);
    }
    return std::nullopt;
}
