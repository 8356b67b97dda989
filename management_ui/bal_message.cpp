/*
 * Shows the share offer whenever the message is enabled and hides it at start.
 */
#include "management_ui/bal_message.h"

#include "platform/game_object.h"

void BalMessage::OnEnable() {
    if (FBOffer) FBOffer->SetActive(true);
}

void BalMessage::Start() {
    NotEnoughCurrency::Start();
    if (FBOffer) FBOffer->SetActive(false);
}
