#pragma once

#include "platform/event.h"
#include "platform/transform.h"

namespace Brinora {

// An event whose listeners take a scene node (a target that was locked).
using TransformEvent = Event<Transform&>;

}  // namespace Brinora
