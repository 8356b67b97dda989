#pragma once

#include "engine/input/input_state.h"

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

// Turns SDL's events into the engine's input: mouse and the first finger into
// the pointer (pixels, origin bottom-left), keys by position and game
// controllers into the named controls. It opens the controllers SDL reports and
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
    // The finger that drives the pointer until it lifts.
    bool fingerHeld_ = false;
    std::int64_t fingerTouch_ = 0;  // SDL_TouchID
    std::int64_t fingerId_ = 0;     // SDL_FingerID
};
