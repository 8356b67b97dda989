#pragma once

// The one place ship/ reaches mission/: the player's ship is one of the
// mission's vessels, steered as a ShipController, and it and everything the
// ship's projectiles, guns and rams hurt carry the mission's Health. The rest
// of ship/ includes this header, never mission/'s.
#include "mission/health.h"
#include "mission/ship_controller.h"
