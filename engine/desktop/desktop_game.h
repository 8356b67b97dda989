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
class FramePacer;
class FrameStats;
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
        // A key held down from `frame` is let go at the start of this frame;
        // 0: released in the frame it was pressed.
        long long releaseFrame = 0;
    };
    std::vector<Tap> taps;
    // Keys pressed and released at a frame, or held over frames, by SDL's key
    // names ("Down", "Tab").
    std::vector<Tap> keys;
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
    // Whether a frame waits for the one before it to finish on the GPU. A
    // browser paces the frames itself and allows no waiting on a fence.
    bool waitForGpu = true;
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

    // One turn of the loop, for a host that calls back once a displayed
    // frame (a browser) instead of running Run's loop.
    enum class Step {
        Drawn,   // a frame ran and was presented
        Paused,  // the player is away: nothing ran, nothing is due before an event
        Ended,   // the run is over; exitCode() says how
    };
    Step RunFrame(Engine& engine);
    int exitCode() const { return exitCode_; }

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
    // Ends the run: the frame-time report, if asked for, is printed once.
    Step End();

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

    // The run's state between frames.
    std::unique_ptr<FrameStats> stats_;
    std::unique_ptr<FramePacer> pacer_;
    std::chrono::steady_clock::time_point lastFrame_{};
    long long frame_ = 0;  // frames run so far
    int exitCode_ = 0;
    bool ended_ = false;
};
