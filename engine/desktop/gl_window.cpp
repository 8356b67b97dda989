#include "engine/desktop/gl_window.h"

#include "engine/desktop/gl_shader.h"
#include "platform/log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#if OVELA_LEAK_CHECK
#include <dlfcn.h>
#include <link.h>
#include <vector>
#endif

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

#if OVELA_LEAK_CHECK
// At exit LeakSanitizer counts memory as reachable when a global of a loaded
// library or a live pointer still points at it. The GL driver keeps its
// start-up allocations in its own globals, and the driver is unloaded when the
// last context goes (eglTerminate closes it): at exit those blocks are pointed
// at from nowhere and are reported as leaks from frames nothing can name. So a
// build that checks leaks keeps every library loaded by GL start-up mapped
// until the process ends; the check then reads the driver's globals, and what
// the driver really loses is still reported, with names.
void KeepLoadedLibrariesUntilExit() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    for (const std::string& name : names) {
        // RTLD_NOLOAD opens nothing new: it only marks the loaded library as never unloaded.
        if (void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) {
            dlclose(handle);
        }
    }
}
#endif

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const WindowSettings& settings, std::string& error) {
    // Touch must not also arrive as a mouse: the input layer takes fingers itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = SdlError("Cannot start the video system");
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window) {
        error = SdlError("Cannot open a window");
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
#if OVELA_LEAK_CHECK
    // The driver is loaded by now, whether or not it offered a context.
    KeepLoadedLibrariesUntilExit();
#endif
    if (!context) {
        error = SdlError("This computer's graphics driver offers no OpenGL 3.3 core context");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        error = "This computer's graphics driver offers OpenGL " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + "; the game needs 3.3";
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    const bool vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    Log::Debug("OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return std::unique_ptr<GlWindow>(new GlWindow(window, context, vsync));
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

int GlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

const char* GlShader::ContextPreamble() { return "#version 330 core\n"; }

void ShowFatalError(const std::string& title, const std::string& message) {
    Log::Error(title, ": ", message);
    // Without a display the box cannot open either; the log line above stays.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}
