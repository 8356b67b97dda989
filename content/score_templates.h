#pragma once

class GameObject;

// The score layer's templates: a floating gain/loss text ("ScoreTxt") and the
// marker of a running hunt ("WhalingIndicator").
GameObject& BuildScoreTxtTemplate();
GameObject& BuildWhalingIndicatorTemplate();
