#include "engine/desktop/gl_window.h"

#include <gtest/gtest.h>

#include <string>

// The offscreen driver gives a real GL context with no display: the same path
// the game takes in a window, minus the screen.
TEST(GlWindowTest, OpensAHiddenCoreContextOfTheAskedSize) {
    std::string error;
    WindowSettings settings;
    settings.hidden = true;
    settings.width = 320;
    settings.height = 200;
    auto window = GlWindow::Create(settings, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->drawableWidth(), 320);
    EXPECT_EQ(window->drawableHeight(), 200);
}
