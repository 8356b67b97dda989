#pragma once

// The one place hud/ reaches ship/: the lock box, the reach marker and the
// missile button follow a Targeter's locks, and the missile button shows the
// MissileLauncher's reload. The rest of hud/ includes this header, never
// ship/'s.
#include "ship/missile_launcher.h"
#include "ship/targeter.h"
