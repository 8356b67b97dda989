/*
 * Moves the bird by speed times frame time along its facing.
 */
#include "hud/bird.h"

#include "platform/time.h"
#include "platform/transform.h"

void Bird::Update() { transform().Translate(transform().forward() * (speed * Time::deltaTime())); }
