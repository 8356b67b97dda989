#pragma once

#include "management_ui/not_enough_currency.h"
#include "platform/ref.h"

class GameObject;

// "Not enough money". It always comes with the offer to share the game for a
// reward, so a player who is short of money is shown a way to get some.
class BalMessage : public NotEnoughCurrency {
public:
    // The message of the loaded scene; absent where the scene has none.
    static inline Ref<BalMessage> instance;

    // The share-for-a-reward offer; shown each time the message is.
    Ref<GameObject> FBOffer;

    void Awake() override { instance = this; }
    void OnEnable() override;
    void Start() override;
};
