#pragma once

// The one place mission/ reaches hud/: whales and whalers create their own
// screen markers (pointers and health bars) through the HUD's WorldUI when
// they start. Whatever else the HUD shows of the mission it reads itself,
// through hud/mission_readout.h.
#include "hud/world_ui.h"
