/*
 * Advances the object by speed times frame time, and restarts any TrailRenderer beside it only
 * after a wrap.
 */
#include "content/sail_across.h"

#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/transform.h"

void SailAcross::Update() {
    Vector3 position = transform().position();
    position.x += speed * Time::deltaTime();
    if (position.x > toX) {
        // Overshoot is dropped: from 30.2 it restarts at exactly -30.
        position.x = fromX;
        transform().SetPosition(position);
        // Re-enabling is what makes a TrailHandler clear the trail.
        if (auto* handler = GetComponent<TrailRenderer>()) {
            handler->SetEnabled(false);
            handler->SetEnabled(true);
        }
        return;
    }
    transform().SetPosition(position);
}
