#pragma once

#include "platform/component.h"

// A message that tells the player a purchase needs more than they have. The
// message object is active when the scene loads, so its instance is published
// in Awake, and it hides itself before its first frame until someone calls ShowUp.
class NotEnoughCurrency : public Component {
public:
    void Start() override;

    void ShowUp();
    // For the message's close button.
    void Hide();
};
