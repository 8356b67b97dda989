#pragma once

#include "frontend/text_keys.h"

// The mission's controls, in the order a player needs them at sea. The first
// mission shows them and the map replays them; both copies store their
// completion under the same key, so watching either counts for both.
inline constexpr const char* kGameplayTutorialSteps[] = {
    TextKeys::TutPlayMove, TextKeys::TutPlayAim, TextKeys::TutPlayMissile,
    TextKeys::TutPlayHeal, TextKeys::TutPlayWin,
};
