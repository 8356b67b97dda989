#include "platform/time.h"

#include "platform/log.h"

#include <cmath>

void Time::SetTimeScale(float scale) {
    // NaN or infinity would keep the fixed-step accumulator from ever draining,
    // and a negative scale would run the clock backwards.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("The time scale ", scale, " was refused: use 0 to pause or a positive ",
                   "finite factor. It stays ", state_.timeScale, ".");
        return;
    }
    state_.timeScale = scale;
}
