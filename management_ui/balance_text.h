#pragma once

#include "platform/component.h"
#include "platform/ref.h"

class Company;
class Text;

// The player's money as a plain number on the map. It follows every change of
// the balance through the company's BalanceUpdated event, from its first frame on.
class BalanceText : public Component {
public:
    Ref<Text> txt;
    // Whose balance is shown; set in the scene (the player's organisation).
    Ref<Company> company;

    void Start() override;
    void OnDestroy() override;

    void UpdateBalance();
};
