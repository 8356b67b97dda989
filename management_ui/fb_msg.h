#pragma once

#include "management_ui/not_enough_currency.h"
#include "platform/ref.h"
#include "platform/scene_instance.h"

// "Already shared today": the daily share reward has been used.
class FBMsg : public SceneInstance<FBMsg, NotEnoughCurrency> {
public:
};
