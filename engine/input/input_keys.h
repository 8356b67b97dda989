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

// The keyboard keys a control can be bound to, by position (a French layout's
// Z sits where W is).
// clang-format off
enum class InputKey : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Up, Down, Left, Right,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Count
};

// Game-controller buttons in the common layout (A is the bottom face button).
enum class PadButton : std::uint8_t {
    A, B, X, Y, Back, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};
// clang-format on

// Game-controller stick axes, each in [-1, 1] with y up. X and Y of one stick
// sit next to each other, X first.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, Count };

// What a control can be bound to on a pad: a button, or one direction of a
// stick. The buttons come first, in PadButton's order, so a button's code is
// its PadButton.
// clang-format off
enum class PadInput : std::uint8_t {
    A, B, X, Y, Back, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    LeftStickLeft, LeftStickRight, LeftStickDown, LeftStickUp,
    RightStickLeft, RightStickRight, RightStickDown, RightStickUp,
    Count
};
// clang-format on

// The named controls the game reads through Input.
enum class VirtualAxis : std::uint8_t { Horizontal, Vertical, AimX, AimY, CamH, Count };
enum class VirtualButton : std::uint8_t {
    Dir,
    Missile,
    Cancel,
    Submit,
    MenuUp,
    MenuDown,
    MenuLeft,
    MenuRight,
    MenuNext,
    Count
};

template <class E>
constexpr std::size_t CountOf() {
    return static_cast<std::size_t>(E::Count);
}

template <class E>
constexpr std::size_t IndexOf(E value) {
    return static_cast<std::size_t>(value);
}

constexpr bool IsStickDirection(PadInput input) { return input >= PadInput::LeftStickLeft; }
constexpr PadButton ButtonOf(PadInput input) { return static_cast<PadButton>(input); }
// The stick axis a direction reads, and its sign along it.
constexpr PadAxis AxisOf(PadInput input) {
    const std::size_t d = IndexOf(input) - IndexOf(PadInput::LeftStickLeft);
    return static_cast<PadAxis>(d / 2);
}
constexpr float SignOf(PadInput input) {
    return (IndexOf(input) - IndexOf(PadInput::LeftStickLeft)) % 2 == 0 ? -1.0f : 1.0f;
}

// In the order of the enums above.
inline constexpr std::array<std::string_view, CountOf<VirtualAxis>()> kAxisNames = {
    InputNames::Horizontal, InputNames::Vertical, InputNames::AimX, InputNames::AimY,
    InputNames::CamH};
inline constexpr std::array<std::string_view, CountOf<VirtualButton>()> kButtonNames = {
    InputNames::Dir,      InputNames::Missile,   InputNames::Cancel,
    InputNames::Submit,   InputNames::MenuUp,    InputNames::MenuDown,
    InputNames::MenuLeft, InputNames::MenuRight, InputNames::MenuNext};

// The names keys and pad inputs are saved under in the options file, and the
// language keys they are shown by (a name with no text of its own in the
// language, such as a letter, is shown as it stands).
// clang-format off
inline constexpr std::array<std::string_view, CountOf<InputKey>()> kKeyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Key Up", "Key Down", "Key Left", "Key Right",
    "Key Space", "Key Enter", "Key Esc", "Key Tab", "Key Backspace",
    "Key Left Shift", "Key Right Shift", "Key Left Ctrl", "Key Right Ctrl", "Key Left Alt",
    "Key Right Alt"};
inline constexpr std::array<std::string_view, CountOf<PadInput>()> kPadNames = {
    "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Back", "Pad Start", "Pad Left Stick Press",
    "Pad Right Stick Press", "Pad Left Shoulder", "Pad Right Shoulder",
    "Pad D-pad Up", "Pad D-pad Down", "Pad D-pad Left", "Pad D-pad Right",
    "Pad Left Stick Left", "Pad Left Stick Right", "Pad Left Stick Down", "Pad Left Stick Up",
    "Pad Right Stick Left", "Pad Right Stick Right", "Pad Right Stick Down", "Pad Right Stick Up"};
// clang-format on

template <class E, std::size_t N>
constexpr std::optional<E> FindNamed(const std::array<std::string_view, N>& names,
                                     std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

constexpr std::optional<VirtualAxis> FindAxis(std::string_view name) {
    return FindNamed<VirtualAxis>(kAxisNames, name);
}

constexpr std::optional<VirtualButton> FindButton(std::string_view name) {
    return FindNamed<VirtualButton>(kButtonNames, name);
}
