#include "engine/engine.h"

// The systems every engine runs, in the order they join each frame point.
// Add a line here for a new system; nothing else in the loop changes.
void Engine::AddDefaultSystems() {}
