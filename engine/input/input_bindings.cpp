/*
 * Holds the table that ties keys, pad buttons and sticks to named controls, the text lines that
 * describe those bindings, and the stick dead zone. InputState walks the table through Bindings()
 * when a source changes, for buttons, and at each Latch, for axes. Both tables are constant static
 * data, so the spans given out stay valid for the whole run.
 */
#include "engine/input/input_bindings.h"

#include "platform/input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using enum VirtualAxis;

// Several rows may name one control: InputState ORs the rows of a button, while on an axis
// opposite digital rows of one device cancel and the largest magnitude among devices wins.
constexpr std::array kBindings = {
    // Keyboard: up and right are positive.
    Binding{FromKey(InputKey::A), ToAxis(Horizontal), -1.0f},
    Binding{FromKey(InputKey::D), ToAxis(Horizontal), +1.0f},
    Binding{FromKey(InputKey::Left), ToAxis(Horizontal), -1.0f},
    Binding{FromKey(InputKey::Right), ToAxis(Horizontal), +1.0f},
    Binding{FromKey(InputKey::W), ToAxis(Vertical), +1.0f},
    Binding{FromKey(InputKey::S), ToAxis(Vertical), -1.0f},
    Binding{FromKey(InputKey::Up), ToAxis(Vertical), +1.0f},
    Binding{FromKey(InputKey::Down), ToAxis(Vertical), -1.0f},
    Binding{FromKey(InputKey::J), ToAxis(AimX), -1.0f},
    Binding{FromKey(InputKey::L), ToAxis(AimX), +1.0f},
    Binding{FromKey(InputKey::I), ToAxis(AimY), +1.0f},
    Binding{FromKey(InputKey::K), ToAxis(AimY), -1.0f},
    Binding{FromKey(InputKey::Q), ToAxis(CamH), -1.0f},
    Binding{FromKey(InputKey::E), ToAxis(CamH), +1.0f},
    Binding{FromKey(InputKey::Space), ToButton(VirtualButton::Missile)},
    Binding{FromKey(InputKey::R), ToButton(VirtualButton::Dir)},
    Binding{FromKey(InputKey::Escape), ToButton(VirtualButton::Cancel)},
    Binding{FromKey(InputKey::Return), ToButton(VirtualButton::Submit)},
    // Game controller: the sticks already read with y up.
    Binding{FromStick(PadAxis::LeftX), ToAxis(Horizontal)},
    Binding{FromStick(PadAxis::LeftY), ToAxis(Vertical)},
    Binding{FromStick(PadAxis::RightX), ToAxis(AimX)},
    Binding{FromStick(PadAxis::RightY), ToAxis(AimY)},
    Binding{FromPad(PadButton::LeftShoulder), ToAxis(CamH), -1.0f},
    Binding{FromPad(PadButton::RightShoulder), ToAxis(CamH), +1.0f},
    Binding{FromPad(PadButton::A), ToButton(VirtualButton::Missile)},
    Binding{FromPad(PadButton::B), ToButton(VirtualButton::Dir)},
};

// Kept beside the table: a changed binding changes its line too.
constexpr std::array kLines = {
    InputBindingLine{"Move", "W A S D / arrow keys / left stick"},
    InputBindingLine{"Aim", "I J K L / right stick"},
    InputBindingLine{"Turn Camera", "Q E / shoulder buttons"},
    InputBindingLine{"Fire Missile", "Space / A button"},
    InputBindingLine{"Reverse Direction", "R / B button"},
    InputBindingLine{"Close / Back", "Esc"},
    InputBindingLine{"Confirm", "Enter"},
};

}  // namespace

std::span<const Binding> Bindings() { return kBindings; }

std::span<const InputBindingLine> Input::BindingLines() { return kLines; }

Vector2 ApplyStickDeadzone(Vector2 stick, float deadzone) {
    const float length = stick.magnitude();
    if (!(length > deadzone)) return {};  // also catches NaN
    // With a dead zone of 0.2, a stick at (0.6, 0) scales to 0.4 / 0.8 = 0.5 and returns (0.5, 0).
    // A corner at (1, 1) has length 1.41, which would scale to 1.52, so the cap brings it back to
    // length 1. The dead zone must stay below 1 to keep the divisor positive.
    const float scaled = std::min(1.0f, (length - deadzone) / (1.0f - deadzone));
    return stick * (scaled / length);
}
