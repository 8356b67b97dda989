#include "engine/desktop/gl_window.h"

#include <SDL.h>

// The window's sizes, read from SDL the same way whether the window is a
// desktop one or a browser page's canvas: only how the context is made differs.

int GlWindow::windowWidth() const {
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return width;
}

int GlWindow::windowHeight() const {
    int height = 0;
    SDL_GetWindowSize(window_, nullptr, &height);
    return height;
}

int GlWindow::drawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(window_, &width, nullptr);
    return width;
}

int GlWindow::drawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &height);
    return height;
}
