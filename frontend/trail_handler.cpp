/*
 * Looks up the trail once on waking and empties it at every enable.
 */
#include "frontend/trail_handler.h"

#include "platform/game_object.h"

void TrailHandler::Awake() {
    trail = GetComponent<TrailRenderer>();
    if (trail) trail->autodestruct = false;
}

void TrailHandler::OnEnable() {
    if (trail) trail->Clear();
}
