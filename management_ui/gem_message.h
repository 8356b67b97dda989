#pragma once

#include "management_ui/not_enough_currency.h"
#include "platform/ref.h"

// "Not enough gems", shown by an upgrade the player cannot pay for.
class GemMessage : public NotEnoughCurrency {
public:
    // The message of the loaded scene; absent where the scene has none.
    static inline Ref<GemMessage> instance;

    void Awake() override { instance = this; }
};
