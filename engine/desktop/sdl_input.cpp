/*
 * Translates one SDL event at a time into calls on the current InputSystem's state and on the UI
 * pointer functions of Input. Handle picks the branch by event type; small lookup functions turn
 * SDL's codes into named controls and its positions into drawable pixels, and an empty result
 * means the event has no control to drive. Controllers and fingers are tracked in two slot arrays,
 * and the slot index is what the rest of the input code sees, as pad number or as pointer number.
 * A controller's buttons and axes count only after its added event has opened it into a slot.
 * Without a current InputSystem the state updates are skipped, while the pointer calls still go
 * out.
 */
#include "engine/desktop/sdl_input.h"

#include "engine/input/input_system.h"
#include "platform/input.h"
#include "platform/log.h"

#include <SDL.h>

#include <optional>

namespace {

// Keys by position (scancode), so W A S D stay under the same fingers on any
// keyboard layout.
std::optional<InputKey> KeyOf(SDL_Scancode scancode) {
    // Works by offset, so InputKey must list A to Z consecutively, as SDL does. For SDL_SCANCODE_D
    // the offset is 3, which gives the key three places after InputKey::A.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<InputKey>(IndexOf(InputKey::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL counts the digits from 1 to 9, then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        // Digit1 to Digit9 must be consecutive in InputKey as well. The 5 key has offset 4 and
        // lands four places after Digit1; 0 comes after 9 in SDL's order and gets its own case
        // below.
        return static_cast<InputKey>(IndexOf(InputKey::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    switch (scancode) {
        case SDL_SCANCODE_0:
            return InputKey::Digit0;
        case SDL_SCANCODE_UP:
            return InputKey::Up;
        case SDL_SCANCODE_DOWN:
            return InputKey::Down;
        case SDL_SCANCODE_LEFT:
            return InputKey::Left;
        case SDL_SCANCODE_RIGHT:
            return InputKey::Right;
        case SDL_SCANCODE_SPACE:
            return InputKey::Space;
        case SDL_SCANCODE_RETURN:
        // Both enter keys feed the one Return control.
        case SDL_SCANCODE_KP_ENTER:
            return InputKey::Return;
        case SDL_SCANCODE_ESCAPE:
            return InputKey::Escape;
        case SDL_SCANCODE_TAB:
            return InputKey::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return InputKey::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return InputKey::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return InputKey::RightShift;
        case SDL_SCANCODE_LCTRL:
            return InputKey::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return InputKey::RightCtrl;
        case SDL_SCANCODE_LALT:
            return InputKey::LeftAlt;
        case SDL_SCANCODE_RALT:
            return InputKey::RightAlt;
        default:
            // No named control, but Handle still notes the press of such a key.
            return std::nullopt;
    }
}

std::optional<PadButton> PadButtonOf(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        default:
            return std::nullopt;  // the guide button belongs to the system
    }
}

// SDL's stick y grows downwards; ours grows upwards.
struct PadAxisCode {
    PadAxis axis;
    // Multiplied into the scaled reading in Handle; -1 turns an axis round.
    float sign;
};

std::optional<PadAxisCode> PadAxisOf(std::uint8_t axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxisCode{PadAxis::LeftX, 1.0f};
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxisCode{PadAxis::LeftY, -1.0f};
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxisCode{PadAxis::RightX, 1.0f};
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxisCode{PadAxis::RightY, -1.0f};
        default:
            return std::nullopt;  // the triggers drive nothing
    }
}

// A window point to drawable pixels with the origin bottom-left. A point is a
// little square; its centre keeps the top row inside the screen once y is
// flipped (its edge would land on the height, past the last pixel row).
Vector2 FromWindowPoint(int x, int y, const WindowMetrics& metrics) {
    // Drawable pixels per window point: a window 800 points wide with 1600 drawable pixels gives
    // 2. A zero window size would divide by zero, so the scale falls back to 1.
    const float sx =
        metrics.windowWidth > 0 ? float(metrics.drawableWidth) / float(metrics.windowWidth) : 1.0f;
    const float sy = metrics.windowHeight > 0
                         ? float(metrics.drawableHeight) / float(metrics.windowHeight)
                         : 1.0f;
    // With 600 points over 1200 pixels (sy = 2), the top row y = 0 becomes 1200 - 0.5 * 2 = 1199
    // and the bottom row y = 599 becomes 1200 - 599.5 * 2 = 1.
    return {(float(x) + 0.5f) * sx, float(metrics.drawableHeight) - (float(y) + 0.5f) * sy};
}

// A finger's 0..1 position over the window to drawable pixels, origin bottom-left.
Vector2 FromTouchPoint(float x, float y, const WindowMetrics& metrics) {
    // The position is already a fraction of the window, so only the drawable size matters: y =
    // 0.25 on a 1000 pixel high drawable gives 750 from the bottom.
    return {x * float(metrics.drawableWidth), (1.0f - y) * float(metrics.drawableHeight)};
}

// Null while no InputSystem is current, so every caller checks it. It is asked for again on each
// event rather than kept, so no stale pointer outlives a system that has been replaced.
InputState* State() {
    InputSystem* input = InputSystem::Current();
    return input ? &input->state() : nullptr;
}

// The position goes out before the press, so a click that no motion event preceded still happens
// at its own point. The state is marked held before PointerDown is called.
void PointerPress(Vector2 point) {
    Input::PointerMove(point);
    if (InputState* state = State()) state->SetPointerHeld(true);
    Input::PointerDown(point);
}

void PointerRelease(Vector2 point) {
    Input::PointerMove(point);
    if (InputState* state = State()) state->SetPointerHeld(false);
    Input::PointerUp(point);
}

}  // namespace

// unique_ptr calls this only for a non-null controller.
void SdlInput::ControllerCloser::operator()(_SDL_GameController* controller) const {
    // Once SDL has shut its controllers down it has freed them itself.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_GameControllerClose(controller);
}

SdlInput::SdlInput() = default;

// Releases what the open pads still hold in the input state. The controllers themselves close
// afterwards, when pads_ is destroyed.
SdlInput::~SdlInput() {
    InputState* state = State();
    for (int slot = 0; slot < int(pads_.size()); ++slot) {
        if (pads_[slot].controller && state) state->ReleasePad(slot);
    }
}

int SdlInput::padCount() const {
    int count = 0;
    for (const PadSlot& pad : pads_) count += pad.controller ? 1 : 0;
    return count;
}

// Free slots carry the id -1, so the controller is tested too; otherwise looking up -1 would find
// a free slot.
int SdlInput::SlotOf(std::int32_t instanceId) const {
    for (int slot = 0; slot < int(pads_.size()); ++slot) {
        if (pads_[slot].controller && pads_[slot].instanceId == instanceId) return slot;
    }
    return -1;
}

// Takes a device index, which SDL uses only for opening; everything after that goes by the
// instance id read from the opened controller.
void SdlInput::OpenController(int deviceIndex) {
    std::unique_ptr<_SDL_GameController, ControllerCloser> controller(
        SDL_GameControllerOpen(deviceIndex));
    if (!controller) {
        Log::Warning("A game controller could not be opened: ", SDL_GetError());
        return;
    }
    const SDL_JoystickID id =
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
    // SDL reports the controllers present at start-up again if asked twice;
    // the second open only added a reference, which the unique_ptr drops.
    if (SlotOf(id) >= 0) return;
    // The lowest free slot wins and the others keep their numbers: with pads 0 and 1 open,
    // unplugging pad 0 lets the next controller become pad 0 while pad 1 stays pad 1.
    for (PadSlot& pad : pads_) {
        if (pad.controller) continue;
        pad.controller = std::move(controller);
        pad.instanceId = id;
        Log::Debug("Game controller connected: ", SDL_GameControllerName(pad.controller.get()));
        return;
    }
    // No slot took ownership, so the controller is closed again on return, and its later removal
    // event finds no slot and does nothing.
    Log::Warning("More than ", pads_.size(),
                 " game controllers are connected; the newest is ignored.");
}

void SdlInput::CloseController(std::int32_t instanceId) {
    const int slot = SlotOf(instanceId);
    if (slot < 0) return;
    // Buttons and axes are released while the slot still belongs to this controller, so the next
    // one to take the slot does not inherit them.
    if (InputState* state = State()) state->ReleasePad(slot);
    pads_[slot].controller.reset();
    pads_[slot].instanceId = -1;
}

void SdlInput::ReleaseEverything() {
    if (InputState* state = State()) state->ReleaseDevices();
    // A finger lifted while we were away never reports; without this it would
    // hold the pointer, and its stick, for good.
    Input::PointerCancel(Input::kMousePointer);
    // Slot 2 drives pointer 3, since fingers start at pointer 1. Once a slot is marked up, further
    // events from a finger still on the glass match nothing and are dropped until it touches down
    // anew.
    for (int slot = 0; slot < int(fingers_.size()); ++slot) {
        if (fingers_[slot].down) Input::PointerCancel(kFirstFingerPointer + slot);
        fingers_[slot].down = false;
    }
    primaryFinger_ = -1;
}

// Both ids must match, so equal finger ids on two touch devices stay apart. A lifted finger leaves
// its old ids behind in the slot, which is why `down` is tested first.
int SdlInput::FingerSlotOf(std::int64_t touch, std::int64_t finger) const {
    for (int slot = 0; slot < int(fingers_.size()); ++slot) {
        const FingerSlot& at = fingers_[slot];
        if (at.down && at.touch == touch && at.finger == finger) return slot;
    }
    return -1;
}

void SdlInput::HandleFinger(const SDL_Event& event, const WindowMetrics& metrics) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    if (touch.touchId == SDL_MOUSE_TOUCHID) return;  // a mouse posing as a finger
    const Vector2 point = FromTouchPoint(touch.x, touch.y, metrics);
    int slot = FingerSlotOf(touch.touchId, touch.fingerId);
    InputState* state = State();
    switch (event.type) {
        case SDL_FINGERDOWN: {
            if (slot >= 0) return;  // already down: SDL repeated itself
            for (int free = 0; free < int(fingers_.size()) && slot < 0; ++free) {
                if (!fingers_[free].down) slot = free;
            }
            if (slot < 0) return;  // more fingers than pointers: the extra ones work nothing
            fingers_[slot] = {true, touch.touchId, touch.fingerId};
            // Only a finger that lands while there is no primary becomes one. If A and then B
            // touch and A lifts, B is not promoted; the next finger to land takes over the pointer
            // position.
            if (primaryFinger_ < 0) {
                primaryFinger_ = slot;
                if (state) {
                    state->SetPointerPosition(point);
                    state->SetPointerHeld(true);
                }
            }
            Input::PointerDown(kFirstFingerPointer + slot, point);
            break;
        }
        case SDL_FINGERMOTION:
            if (slot < 0) return;
            if (slot == primaryFinger_ && state) state->SetPointerPosition(point);
            Input::PointerMove(kFirstFingerPointer + slot, point);
            break;
        case SDL_FINGERUP:
            if (slot < 0) return;
            // The slot is free for another finger from here on; the local `slot` still names the
            // pointer that must receive the release below.
            fingers_[slot].down = false;
            if (slot == primaryFinger_) {
                primaryFinger_ = -1;
                if (state) {
                    state->SetPointerPosition(point);
                    state->SetPointerHeld(false);
                }
            }
            Input::PointerUp(kFirstFingerPointer + slot, point);
            break;
        default:
            break;
    }
}

void SdlInput::Handle(const SDL_Event& event, const WindowMetrics& metrics) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch also arrives as a mouse click; the finger events handle it.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            if (event.button.button != SDL_BUTTON_LEFT) return;
            const Vector2 point = FromWindowPoint(event.button.x, event.button.y, metrics);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                PointerPress(point);
            } else {
                PointerRelease(point);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // Sent whether or not a button is held.
            Input::PointerMove(FromWindowPoint(event.motion.x, event.motion.y, metrics));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event, metrics);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) return;  // held keys already count as held
            const std::optional<InputKey> key = KeyOf(event.key.keysym.scancode);
            InputState* state = State();
            // Comes before the check on `key`, so a key without a named control counts as a press
            // too. Releases are not noted.
            if (state && event.type == SDL_KEYDOWN) state->NoteKeyPressed();
            if (key && state) state->SetKey(*key, event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);  // a device index here
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);  // an instance id here
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // A controller that was never given a slot yields -1 here, and its events are dropped.
            const int slot = SlotOf(event.cbutton.which);
            const std::optional<PadButton> button = PadButtonOf(event.cbutton.button);
            InputState* state = State();
            if (slot >= 0 && button && state) {
                state->SetPadButton(slot, *button, event.cbutton.state == SDL_PRESSED);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int slot = SlotOf(event.caxis.which);
            const std::optional<PadAxisCode> axis = PadAxisOf(event.caxis.axis);
            InputState* state = State();
            if (slot >= 0 && axis && state) {
                // SDL's range is -32768..32767; full deflection either way reads one.
                const float value = float(event.caxis.value) / float(SDL_JOYSTICK_AXIS_MAX);
                // A stick pushed halfway up arrives as about -16384, scales to about -0.5, and the
                // sign of -1 makes it +0.5.
                state->SetPadAxis(slot, axis->axis, value * axis->sign);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
            break;
        default:
            break;
    }
}
