#include "management_ui/ship_upgrade.h"

#include "frontend/localized_text.h"
#include "frontend/text_keys.h"
#include "management_ui/gem_message.h"
#include "management_ui/gem_view.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "progress/store_keys.h"

#include <algorithm>

namespace GameView {

void ShipUpgrade::Start() {
    currLevel = Prefs::Current().GetInt(UpgradeName, 0);
    if (PriceTag) {
        if (Text* label = PriceTag->GetComponentInChildren<Text>(true))
            label->text = std::to_string(price);
    }
    ShowLevel();
}

void ShipUpgrade::Buy() {
    // The button is locked at the top level; a call from elsewhere must not
    // take gems for a level that cannot be had.
    if (currLevel >= maxValue) return;
    Prefs& store = Prefs::Current();
    const int gems = store.GetInt(StoreKeys::Gems, 0);
    if (gems < price) {
        if (GemMessage::instance) GemMessage::instance->ShowUp();
        return;
    }
    store.SetInt(StoreKeys::Gems, gems - price);
    currLevel = std::clamp(currLevel + 1, 0, maxValue);
    store.SetInt(UpgradeName, currLevel);
    ShowLevel();
    GemView::updateView.Raise();
}

void ShipUpgrade::ShowLevel() {
    if (slider) slider->SetValue(static_cast<float>(currLevel));
    const bool forSale = currLevel < maxValue;
    if (BuyBtn) {
        BuyBtn->interactable = forSale;
        // A full bar with "Upgrade" on its button reads as a button that is broken.
        if (auto* caption = BuyBtn->GetComponentInChildren<LocalizedText>(true))
            caption->SetKey(forSale ? TextKeys::Upgrade : TextKeys::Max);
    }
    if (PriceTag) PriceTag->SetActive(forSale);
}

}  // namespace GameView
