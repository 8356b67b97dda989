/*
 * Shows or hides the message by switching its own object on and off.
 */
#include "management_ui/not_enough_currency.h"

#include "platform/game_object.h"

void NotEnoughCurrency::Start() { Hide(); }

void NotEnoughCurrency::ShowUp() { gameObject().SetActive(true); }

void NotEnoughCurrency::Hide() { gameObject().SetActive(false); }
