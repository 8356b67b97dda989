#pragma once

#include "management_ui/not_enough_currency.h"
#include "platform/ref.h"

// "Already shared today": the daily share reward has been used.
class FBMsg : public NotEnoughCurrency {
public:
    // The message of the loaded scene; absent where the scene has none.
    static inline Ref<FBMsg> instance;

    void Awake() override { instance = this; }
};
