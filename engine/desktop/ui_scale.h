#pragma once

#include <algorithm>

// How big the UI is drawn in a window of `width` x `height` pixels. The layout
// is authored for 1280x720 and follows the window's shorter side, so a 4K
// window shows the same board; but never below a floor, since at half size
// body text is 9 px and unreadable. Below the floor the canvas is simply
// larger than the window in layout units, and the anchored panels reflow.
// `playerScale` is the options' UI scale, applied on top.
namespace UiScale {

inline constexpr float kDesignWidth = 1280.0f;
inline constexpr float kDesignHeight = 720.0f;
// Body text 12 px and buttons 37 px at the smallest window; any lower and a
// 520-high message no longer fits a 360-high window.
inline constexpr float kSmallest = 2.0f / 3.0f;

inline float For(int width, int height, float playerScale) {
    const float fit = std::min(float(width) / kDesignWidth, float(height) / kDesignHeight);
    return std::max(fit, kSmallest) * playerScale;
}

}  // namespace UiScale
