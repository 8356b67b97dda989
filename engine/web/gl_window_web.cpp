#include "engine/desktop/gl_shader.h"
#include "engine/desktop/gl_window.h"
#include "platform/log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <emscripten/emscripten.h>

// The window in a browser: the page's canvas, with a WebGL 2 context (OpenGL
// ES 3.0 to the game). The page sizes the canvas to the browser window and
// caps its backing resolution (web_page.js); the game draws at whatever that
// gives, as it does in a desktop window of any size.

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const WindowSettings& settings, std::string& error) {
    // Touch must not also arrive as a mouse: the input layer takes fingers itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keys the game does not use (F5, Ctrl+R, browser shortcuts) stay the browser's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = SdlError("Cannot start the video system");
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         settings.width, settings.height, flags);
    if (!window) {
        error = SdlError("Cannot open the canvas");
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = SdlError("This browser offers no WebGL 2");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    // The browser's frame callback paces the frames; swapping never waits.
    Log::Debug("WebGL: ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return std::unique_ptr<GlWindow>(new GlWindow(window, context, true));
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

int GlWindow::refreshRate() const { return 0; }

// The browser presents the canvas when the frame callback returns.
void GlWindow::Swap() {}

const char* GlShader::ContextPreamble() {
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

void ShowFatalError(const std::string& title, const std::string& message) {
    Log::Error(title, ": ", message);
    EM_ASM({ Module.showFatalError(UTF8ToString($0), UTF8ToString($1)); }, title.c_str(),
           message.c_str());
}
