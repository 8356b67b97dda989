#pragma once

#include "engine/desktop/gl_window.h"
#include "engine/desktop/sdl_input.h"
#include "platform/ref.h"
#include "platform/ui.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Engine;
class GlSceneRenderer;
class UiRenderer;

// What the player (or a test) asked of a desktop run.
struct DesktopSettings {
    WindowSettings window;
    // Frames to run before closing; 0 runs until the window closes.
    long long frames = 0;
    // Written from the last frame before the window closes; empty: none.
    std::filesystem::path screenshot;
    // A tap on a named object or a label's text, pushed through SDL's event
    // queue as a mouse press and release at the start of `frame` (from 1).
    struct Tap {
        std::string target;
        long long frame = 1;
    };
    std::vector<Tap> taps;
    // Prints frame-time figures after the run (see FrameStats).
    bool reportFrameTimes = false;
    // When the program started, as early as main can tell: the report's launch
    // figure runs from here to the first frame on screen. Unset: not reported.
    std::chrono::steady_clock::time_point launchedAt{};
    // Called with the frame's number (from 0) before each frame, outside its
    // timed and counted part: a benchmark holds the scene in the state it
    // measures with it. Empty: nothing.
    std::function<void(long long frame)> beforeFrame;
    // Frame rate the loop holds when the driver gives no vsync or its vsync
    // does not wait (see FramePacer); 0 runs flat out.
    int frameCap = 60;
};

// The game on a desktop: the window, the renderers, SDL's events feeding the
// input layer, and the loop that runs the engine one frame per displayed
// frame. Open it before the engine exists (the window decides the screen size
// the first scene lays out at); run it once the engine has its first scene.
class DesktopGame {
public:
    // The window and renderers, or nullptr with `error` saying why.
    static std::unique_ptr<DesktopGame> Open(const DesktopSettings& settings, std::string& error);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Runs until the window closes, the game quits or the frame count is
    // reached; returns the process's exit code.
    int Run(Engine& engine);

private:
    DesktopGame() = default;
    void UpdateScreenSize();
    void ApplyUiScale();
    WindowMetrics Metrics() const;
    // Feeds SDL's queue to the input layer; false once the window closes.
    bool HandleEvents();
    void PushScriptedTaps(long long frame);
    void UpdateHover(long long frame);
    // Waits for the frame before this one to finish on the GPU.
    void WaitForGpu();

    DesktopSettings settings_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlSceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SdlInput> input_;
    Ref<Button> hovered_;
    bool hoverStale_ = true;
    bool pointerInside_ = false;  // the mouse or a finger is over the window
    // The player is away and asked for the game to wait for them.
    bool paused_ = false;
    void* inFlight_ = nullptr;  // GLsync of the last frame sent to the GPU, or null
};
