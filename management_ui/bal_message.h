#pragma once

#include "management_ui/not_enough_currency.h"
#include "platform/ref.h"
#include "platform/scene_instance.h"
class GameObject;

// "Not enough money". It always comes with the offer to share the game for a
// reward, so a player who is short of money is shown a way to get some.
class BalMessage : public SceneInstance<BalMessage, NotEnoughCurrency> {
public:
    // The share-for-a-reward offer; shown each time the message is.
    Ref<GameObject> FBOffer;

    void OnEnable() override;
    void Start() override;
};
