#pragma once

// The one place hud/ reaches mission/: health bars and whale pointers read and
// listen to the Health they show, and the out-of-area warning reads the
// MissionArea and whether the GameManager has decided the mission, and the
// whaler count reads the whalers present and the spawner's still to come. The rest of
// hud/ includes this header, never mission/'s.
#include "mission/enemy_spawner.h"
#include "mission/game_manager.h"
#include "mission/health.h"
#include "mission/mission_area.h"
