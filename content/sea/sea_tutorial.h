#pragma once

class Transform;

// The mission's own "GameplayTutorial": the controls' steps over the sea,
// shown on a player's first mission with the mission held still until the
// last one is left. Built under `canvas` before the pause screen, so the
// pause screen covers a step rather than the other way round.
void BuildSeaTutorial(Transform& canvas);
