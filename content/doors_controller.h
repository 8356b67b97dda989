#pragma once

#include "platform/animation.h"

#include <memory>

// The management view's doors: "Close" shuts them, calling DoorsClosed at the
// moment they meet; "Open" then parts them to frame a message, "OpenFull"
// opens them all the way, calling DoorsOpened when they are fully open.
std::shared_ptr<const AnimatorController> DoorsController();
