#pragma once

#include "engine/input/input_state.h"
#include "platform/input.h"

#include <array>
#include <cstdint>
#include <memory>

union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name

// The window's sizes when an event arrived: mouse positions come in window
// points, the UI works in drawable pixels, which high-DPI screens have more of.
struct WindowMetrics {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
};

// Turns SDL's events into the engine's input: the mouse and every finger into
// UI pointers of their own (so twin sticks and a button work at once), the
// mouse and the first finger down into the pointer position (pixels, origin
// bottom-left), keys by position and game controllers into the named controls.
// Touches SDL echoes as mouse events, and mouse clicks it echoes as touches,
// are dropped so one press is not handled twice. It opens the controllers SDL reports and
// closes them when they go or when it is destroyed. SDL must already be running
// with its game-controller subsystem (the window starts it); it sets no hints.
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Handle(const SDL_Event& event, const WindowMetrics& metrics);

    // Controllers open now.
    int padCount() const;

private:
    struct ControllerCloser {
        void operator()(_SDL_GameController* controller) const;
    };
    struct PadSlot {
        std::unique_ptr<_SDL_GameController, ControllerCloser> controller;
        std::int32_t instanceId = -1;  // SDL_JoystickID; -1 while the slot is free
    };

    void OpenController(int deviceIndex);
    void CloseController(std::int32_t instanceId);
    // The slot of an open controller, or -1.
    int SlotOf(std::int32_t instanceId) const;
    void HandleFinger(const SDL_Event& event, const WindowMetrics& metrics);
    // Focus went elsewhere: the releases of what is held now will not come.
    void ReleaseEverything();

    std::array<PadSlot, InputState::kMaxPads> pads_;
    // A finger down now and the UI pointer it drives; the mouse is pointer 0, so
    // fingers take 1 and up.
    struct FingerSlot {
        bool down = false;
        std::int64_t touch = 0;   // SDL_TouchID
        std::int64_t finger = 0;  // SDL_FingerID
    };
    static constexpr int kFirstFingerPointer = 1;
    // The slot of a finger down now, or -1.
    int FingerSlotOf(std::int64_t touch, std::int64_t finger) const;

    std::array<FingerSlot, Input::kMaxPointers - kFirstFingerPointer> fingers_;
    // The slot of the finger that drives the pointer position until it lifts, or -1.
    int primaryFinger_ = -1;
};
