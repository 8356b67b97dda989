#pragma once

#include "platform/scene.h"

// The sea behind the start-up screens: crests rolling across (a
// MenuAesthetics::BackGroundManager with its waves) and distant surf that
// comes back now and then (a DelayedAudioLoop). With `opaque` the sea is
// painted under them; without, they roll over whatever the scene draws.
void BuildStartupBackdrop(Transform& canvas, bool opaque);
