/*
 * Holds the constant table that ties each rebindable row to the axis direction or button it drives
 * and to its default inputs, together with the radial dead zone for sticks. A row's place in the
 * table is its number everywhere: InputState walks the table and asks the binding set for the row
 * of the same index, and Input hands the same numbers to callers. Nothing here changes at run
 * time.
 */
#include "engine/input/control_rows.h"

#include <algorithm>
#include <cmath>

namespace {

using enum VirtualAxis;
using K = InputKey;
using P = PadInput;
// A row is heard only while its context is in force. That lets Up serve both SteerUp and MenuUp,
// and Escape both SeaPause and Back, without the two clashing.
constexpr InputContext kSea = InputContext::Sea;
constexpr InputContext kMenu = InputContext::Menu;
// Fills a free place. It stands second in a pair because used places come first, and code that
// walks a binding skips it before using it as an index.
constexpr K kNoKey = K::Count;
constexpr P kNoPad = P::Count;

// The defaults are the README's table of keys; the arrows and the d-pad steer
// at sea too, and move the focus in menus, where the ship does not listen.
constexpr std::array<ControlRowDefinition, kControlRowCount> kRows = {{
    {{"SteerUp", "Steer up", kSea},
     ToAxis(Vertical, +1),
     {{K::W, K::Up}, {P::LeftStickUp, kNoPad}}},
    {{"SteerDown", "Steer down", kSea},
     ToAxis(Vertical, -1),
     {{K::S, K::Down}, {P::LeftStickDown, kNoPad}}},
    {{"SteerLeft", "Steer left", kSea},
     ToAxis(Horizontal, -1),
     {{K::A, K::Left}, {P::LeftStickLeft, kNoPad}}},
    {{"SteerRight", "Steer right", kSea},
     ToAxis(Horizontal, +1),
     {{K::D, K::Right}, {P::LeftStickRight, kNoPad}}},
    {{"AimUp", "Aim up", kSea}, ToAxis(AimY, +1), {{K::I, kNoKey}, {P::RightStickUp, kNoPad}}},
    {{"AimDown", "Aim down", kSea},
     ToAxis(AimY, -1),
     {{K::K, kNoKey}, {P::RightStickDown, kNoPad}}},
    {{"AimLeft", "Aim left", kSea},
     ToAxis(AimX, -1),
     {{K::J, kNoKey}, {P::RightStickLeft, kNoPad}}},
    {{"AimRight", "Aim right", kSea},
     ToAxis(AimX, +1),
     {{K::L, kNoKey}, {P::RightStickRight, kNoPad}}},
    {{"CameraLeft", "Turn camera left", kSea},
     ToAxis(CamH, -1),
     {{K::Q, kNoKey}, {P::LeftShoulder, kNoPad}}},
    {{"CameraRight", "Turn camera right", kSea},
     ToAxis(CamH, +1),
     {{K::E, kNoKey}, {P::RightShoulder, kNoPad}}},
    {{"Missile", "Fire Missile", kSea},
     ToButton(VirtualButton::Missile),
     {{K::Space, kNoKey}, {P::A, kNoPad}}},
    {{"Dir", "Reverse Direction", kSea},
     ToButton(VirtualButton::Dir),
     {{K::R, kNoKey}, {P::B, kNoPad}}},
    {{"SeaPause", "Pause", kSea},
     ToButton(VirtualButton::Cancel),
     {{K::Escape, kNoKey}, {P::Start, kNoPad}}},
    {{"MenuUp", "Focus up", kMenu},
     ToButton(VirtualButton::MenuUp),
     {{K::Up, kNoKey}, {P::DPadUp, P::LeftStickUp}}},
    {{"MenuDown", "Focus down", kMenu},
     ToButton(VirtualButton::MenuDown),
     {{K::Down, kNoKey}, {P::DPadDown, P::LeftStickDown}}},
    {{"MenuLeft", "Focus left", kMenu},
     ToButton(VirtualButton::MenuLeft),
     {{K::Left, kNoKey}, {P::DPadLeft, P::LeftStickLeft}}},
    {{"MenuRight", "Focus right", kMenu},
     ToButton(VirtualButton::MenuRight),
     {{K::Right, kNoKey}, {P::DPadRight, P::LeftStickRight}}},
    {{"MenuNext", "Focus next", kMenu},
     ToButton(VirtualButton::MenuNext),
     {{K::Tab, kNoKey}, {P::RightShoulder, kNoPad}}},
    {{"Confirm", "Confirm", kMenu},
     ToButton(VirtualButton::Submit),
     {{K::Return, kNoKey}, {P::A, kNoPad}}},
    {{"Back", "Close / Back", kMenu},
     ToButton(VirtualButton::Cancel),
     {{K::Escape, kNoKey}, {P::B, P::Start}}},
}};

}  // namespace

std::span<const ControlRowDefinition> ControlRowDefinitions() { return kRows; }

// With a dead zone of 0.2, a stick at (0.6, 0) has length 0.6, scales to 0.4 / 0.8 = 0.5 and comes
// out as (0.5, 0). A corner at (0.8, 0.8) has length 1.13 and is cut to length one, about (0.71,
// 0.71).
Vector2 ApplyStickDeadzone(Vector2 stick, float deadzone) {
    const float length = stick.magnitude();
    // A centred stick leaves here too, so the division by length below never sees zero.
    if (!(length > deadzone)) return {};  // also catches NaN
    const float scaled = std::min(1.0f, (length - deadzone) / (1.0f - deadzone));
    return stick * (scaled / length);
}
