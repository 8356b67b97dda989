#include "engine/desktop/desktop_game.h"

#include "engine/core/engine.h"
#include "engine/desktop/frame_pacer.h"
#include "engine/desktop/frame_stats.h"
#include "engine/desktop/gl_scene_renderer.h"
#include "engine/desktop/process_memory.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/sdl_input.h"
#include "engine/desktop/ui_renderer.h"
#include "engine/desktop/ui_scale.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_system.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/options.h"
#include "platform/time.h"
#include "platform/ui.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Below this the board's panels overlap their own labels.
constexpr int kMinimumWindowWidth = 640;
constexpr int kMinimumWindowHeight = 360;
// Scripted runs step a fixed time per frame, so a screenshot or a smoke test
// sees the same game however slow the machine draws.
constexpr double kScriptedFrameSeconds = 1.0 / 60.0;
constexpr long long kHoverRefreshFrames = 10;
// A GPU that has not finished a frame in this long is hung or gone; the
// frame goes on rather than freeze the window.
constexpr GLuint64 kGpuWaitNanoseconds = 1'000'000'000;
constexpr Color kBackground{0.02f, 0.07f, 0.15f, 1.0f};

// A minute of frames at the scripted rate: where the report takes the memory
// figure that later frames are measured against.
constexpr long long kMinuteFrames = 3600;

double SecondsBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

std::unique_ptr<DesktopGame> DesktopGame::Open(const DesktopSettings& settings,
                                               std::string& error) {
    std::unique_ptr<DesktopGame> game(new DesktopGame());
    game->settings_ = settings;
    game->window_ = GlWindow::Create(settings.window, error);
    if (!game->window_) return nullptr;
    SDL_SetWindowMinimumSize(game->window_->sdl(), kMinimumWindowWidth, kMinimumWindowHeight);
    game->scene_ = GlSceneRenderer::Create(error);
    if (!game->scene_) return nullptr;
    game->ui_ = UiRenderer::Create(error);
    if (!game->ui_) return nullptr;
    game->input_ = std::make_unique<SdlInput>();
    game->UpdateScreenSize();
    return game;
}

DesktopGame::~DesktopGame() {
    if (inFlight_) glDeleteSync(static_cast<GLsync>(inFlight_));
}

void DesktopGame::WaitForGpu() {
    // Last frame's fence: waiting on it leaves this frame's work queued
    // behind it, so the CPU still runs a frame ahead of the GPU.
    if (inFlight_) {
        const auto fence = static_cast<GLsync>(inFlight_);
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kGpuWaitNanoseconds);
        glDeleteSync(fence);
    }
    inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void DesktopGame::UpdateScreenSize() {
    const int width = window_->drawableWidth();
    const int height = window_->drawableHeight();
    Screen::SetSize(width, height);
    ApplyUiScale();
}

void DesktopGame::ApplyUiScale() {
    RectTransform::SetUiScale(
        UiScale::For(Screen::width(), Screen::height(), Options::Current().uiScale));
}

WindowMetrics DesktopGame::Metrics() const {
    return {window_->windowWidth(), window_->windowHeight(), window_->drawableWidth(),
            window_->drawableHeight()};
}

void DesktopGame::PushScriptedTaps(long long frame) {
    for (const DesktopSettings::Tap& key : settings_.keys) {
        const bool held = key.releaseFrame > key.frame;
        if (key.frame != frame && !(held && key.releaseFrame == frame)) continue;
        const SDL_Scancode scancode = SDL_GetScancodeFromName(key.target.c_str());
        if (scancode == SDL_SCANCODE_UNKNOWN) {
            Log::Warning("Scripted key at frame ", frame, ": SDL knows no key \"", key.target,
                         "\".");
            continue;
        }
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            if (held && (type == SDL_KEYDOWN) != (frame == key.frame)) continue;
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(window_->sdl());
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = scancode;
            SDL_PushEvent(&event);
        }
    }
    for (const DesktopSettings::Tap& tap : settings_.taps) {
        if (tap.frame != frame) continue;
        const std::optional<Vector2> point = FindTapPoint(tap.target);
        if (!point) {
            Log::Warning("Scripted tap at frame ", frame, ": nothing called \"", tap.target,
                         "\" is on screen.");
            continue;
        }
        // Back to window points, origin top-left, as the mouse would report it.
        const WindowMetrics metrics = Metrics();
        const float toWindowX = float(metrics.windowWidth) / float(metrics.drawableWidth);
        const float toWindowY = float(metrics.windowHeight) / float(metrics.drawableHeight);
        const int x = int(point->x * toWindowX);
        const int y = int((float(metrics.drawableHeight) - point->y) * toWindowY);
        // The pointer moves there first, as a real mouse would, so the hover
        // look follows the taps.
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window_->sdl());
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = SDL_GetWindowID(window_->sdl());
            event.button.which = 0;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            SDL_PushEvent(&event);
        }
        Log::Debug("Scripted tap at frame ", frame, " on \"", tap.target, "\".");
    }
}

bool DesktopGame::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    paused_ = Options::Current().pauseOnFocusLoss;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    paused_ = false;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    pointerInside_ = false;
                    hoverStale_ = true;
                    break;
                default:
                    break;
            }
        }
        if (event.type == SDL_MOUSEMOTION || event.type == SDL_FINGERMOTION ||
            event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
            pointerInside_ = true;
            hoverStale_ = true;
        }
        input_->Handle(event, Metrics());
    }
    return true;
}

void DesktopGame::UpdateHover(long long frame) {
    // Hit-testing walks the UI, so it runs when the pointer moves or presses,
    // and a few times a second for panels that open under a resting pointer.
    if (!hoverStale_ && frame % kHoverRefreshFrames != 0) return;
    hoverStale_ = false;
    // A pointer that left the window (or never came in) hovers nothing.
    hovered_ = pointerInside_ ? PointerRouter::HitTest(Input::pointerPosition()).button : nullptr;
}

int DesktopGame::Run(Engine& engine) {
    for (;;) {
        switch (RunFrame(engine)) {
            case Step::Drawn: {
                const SteadyClock::duration delay = pacer_->Delay(SteadyClock::now());
                if (delay > SteadyClock::duration::zero()) std::this_thread::sleep_for(delay);
                break;
            }
            case Step::Paused:
                // Nothing moves while the player is away; wake up for their return.
                SDL_WaitEventTimeout(nullptr, 100);
                break;
            case Step::Ended:
                return exitCode_;
        }
    }
}

DesktopGame::Step DesktopGame::RunFrame(Engine& engine) {
    if (ended_) return Step::Ended;
    if (!pacer_) {
        stats_ = std::make_unique<FrameStats>();
        if (settings_.reportFrameTimes) stats_->Reserve(settings_.frames);
        pacer_ = std::make_unique<FramePacer>(settings_.frameCap, window_->vsync(),
                                              window_->refreshRate());
        lastFrame_ = SteadyClock::now();
    }
    const bool scripted = settings_.frames > 0;
    const long long frame = frame_ + 1;
    if (settings_.frames != 0 && frame > settings_.frames) return End();
    if (settings_.beforeFrame) settings_.beforeFrame(frame - 1);
    const std::int64_t allocationsBefore = ProcessMemory::ThreadHeapAllocations();
    const std::int64_t processAllocationsBefore = ProcessMemory::ProcessHeapAllocations();
    PushScriptedTaps(frame);
    if (!HandleEvents()) return End();
    if (paused_) {
        lastFrame_ = SteadyClock::now();
        return Step::Paused;
    }
    frame_ = frame;
    const SteadyClock::time_point start = SteadyClock::now();
    ApplyUiScale();  // the options screen may have changed it last frame
    engine.RunFrame(scripted ? kScriptedFrameSeconds : SecondsBetween(lastFrame_, start));
    lastFrame_ = start;
    if (Application::quitRequested()) return End();
    UpdateHover(frame);

    const int width = window_->drawableWidth();
    const int height = window_->drawableHeight();
    // The UI alone does not cover every pixel, and the scene draws nothing
    // without a camera: the sea blue shows where neither reaches.
    const UiSystem* uiSystem = engine.GetSystem<UiSystem>();
    ui_->Build(hovered_.get(), uiSystem ? uiSystem->focusRing() : nullptr);
    // The game's part of the frame ends here; what follows is mostly the
    // GL driver's.
    const std::int64_t allocationsInGame = ProcessMemory::ThreadHeapAllocations();
    glViewport(0, 0, width, height);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // On the game's clock, so ships ride the same swell the game computes.
    scene_->Draw(width, height, Time::time());
    ui_->Submit(width, height);
    const SteadyClock::time_point drawn = SteadyClock::now();
    const bool lastFrame = settings_.frames > 0 && frame == settings_.frames;
    if (lastFrame && !settings_.screenshot.empty()) {
        std::string error;
        if (!WriteScreenshot(settings_.screenshot, width, height, error)) {
            Log::Error("Screenshot not written: ", error);
            exitCode_ = 1;
            ended_ = true;
            return Step::Ended;
        }
        Log::Debug("Screenshot written to ", settings_.screenshot.string(), ".");
    }
    window_->Swap();
    if (settings_.reportFrameTimes) {
        // GL queues its work; waiting for it makes the frame time include
        // the rasterising, which a software driver does on the CPU.
        glFinish();
    } else if (settings_.waitForGpu) {
        // A swap that does not wait lets the driver queue frame after
        // frame, each holding its commands and buffers, until exit drains
        // them: never let the GPU fall more than a frame behind.
        WaitForGpu();
    }
    if (settings_.reportFrameTimes) {
        const std::int64_t allocationsAfter = ProcessMemory::ThreadHeapAllocations();
        const std::int64_t processAllocationsAfter = ProcessMemory::ProcessHeapAllocations();
        const bool counted = allocationsBefore >= 0;
        const bool processCounted = processAllocationsBefore >= 0;
        stats_->Add(SecondsBetween(start, drawn), SecondsBetween(start, SteadyClock::now()),
                    scene_->drawCalls() + ui_->drawCalls(),
                    {counted ? allocationsInGame - allocationsBefore : -1,
                     counted ? allocationsAfter - allocationsBefore : -1,
                     processCounted ? processAllocationsAfter - processAllocationsBefore : -1});
        if (frame == 1 && settings_.launchedAt != SteadyClock::time_point{}) {
            stats_->SetLaunch(SecondsBetween(settings_.launchedAt, SteadyClock::now()));
            stats_->SetLaunchFromExec(ProcessMemory::SecondsSinceProcessStart());
        }
        if (frame == kMinuteFrames) stats_->SetMinuteResident(ProcessMemory::ResidentKilobytes());
    }
    return Step::Drawn;
}

DesktopGame::Step DesktopGame::End() {
    if (!ended_ && settings_.reportFrameTimes && stats_) {
        std::printf("%s\n",
                    stats_->Report(window_->drawableWidth(), window_->drawableHeight()).c_str());
    }
    ended_ = true;
    return Step::Ended;
}
