#pragma once

// The one place hud/ reaches mission/: health bars and whale pointers read and
// listen to the Health they show, and the out-of-area warning reads the
// MissionArea and whether the GameManager has decided the mission. The rest of
// hud/ includes this header, never mission/'s.
#include "mission/game_manager.h"
#include "mission/health.h"
#include "mission/mission_area.h"
