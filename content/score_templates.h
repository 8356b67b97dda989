#pragma once

#include "platform/scene.h"

// The score layer's templates: a floating gain/loss text ("ScoreTxt") and the
// marker of a running hunt ("WhalingIndicator").
GameObject& BuildScoreTxtTemplate();
GameObject& BuildWhalingIndicatorTemplate();
