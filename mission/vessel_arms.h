#pragma once

// The one place mission/ reaches ship/: the mission's vessels are armed as the
// player's ship is. An attacking vessel hunts what the Targeter on its object
// locks, a whaler's harpoon gun is a target-based weapon whose harpoons fly as
// pooled Bullets, and a wreck's explosion is a LifeSpanObject that has to be
// started. The rest of mission/ includes this header, never ship/'s, so what
// the vessels take from the ship stays on one page.
#include "ship/bullet.h"
#include "ship/life_span_object.h"
#include "ship/target_based_weapons.h"
#include "ship/targeter.h"
