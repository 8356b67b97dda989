/*
 * Forwards the platform layer's scene questions about a component to World's static functions.
 */
#include "platform/registered.h"

#include "engine/core/world.h"

namespace detail {

bool IsInRunningScene(const Component& component) { return World::IsInRunningScene(component); }

SceneOrder SceneOrderOf(const Component& component) { return World::SceneOrderOf(component); }

}  // namespace detail
