#pragma once

#include <memory>
#include <string>

struct SDL_Window;

struct WindowSettings {
    std::string title = "Ovela";
    int width = 1280;  // window points; the drawable may be larger on high-DPI screens
    int height = 720;
    bool fullscreen = false;  // desktop-sized borderless fullscreen
    bool hidden = false;      // for tests and screenshots
    bool vsync = true;        // when the driver refuses, the loop caps the frame rate itself
};

// The game's window and its OpenGL 3.3 core context, made current on the calling
// thread. SDL's video, events and game-controller subsystems live as long as it.
class GlWindow {
public:
    // The window, or nullptr with `error` saying why (no display, no GL 3.3).
    static std::unique_ptr<GlWindow> Create(const WindowSettings& settings, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Size in window points (mouse coordinates) and in pixels (what GL draws).
    int windowWidth() const;
    int windowHeight() const;
    int drawableWidth() const;
    int drawableHeight() const;
    // Whether swapping waits for the display's refresh.
    bool vsync() const { return vsync_; }

    // The display's refresh rate in hertz; 0 when it does not say.
    int refreshRate() const;
    void Swap();
    SDL_Window* sdl() const { return window_; }

private:
    GlWindow(SDL_Window* window, void* context, bool vsync)
        : window_(window), context_(context), vsync_(vsync) {}

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool vsync_ = false;
};

// Shows a modal error box (and writes the text to the log), for failures that
// end the game before it can draw anything.
void ShowFatalError(const std::string& title, const std::string& message);
