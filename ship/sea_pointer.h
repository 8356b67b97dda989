#pragma once

// The one place ship/ reaches hud/: aiming with the mouse reads the point of
// the sea under the pointer, which the camera's FloorMousePos keeps.
#include "hud/floor_mouse_pos.h"
