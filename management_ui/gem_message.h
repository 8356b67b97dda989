#pragma once

#include "management_ui/not_enough_currency.h"
#include "platform/ref.h"
#include "platform/scene_instance.h"

// "Not enough gems", shown by an upgrade the player cannot pay for.
class GemMessage : public SceneInstance<GemMessage, NotEnoughCurrency> {
public:
};
