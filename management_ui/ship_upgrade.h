#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <string>

class Button;
class GameObject;
class Slider;

namespace GameView {

// One row of the upgrade menu: a part of the player's ship whose level, stored
// under UpgradeName, the mission reads. Each level costs the same number of gems.
class ShipUpgrade : public Component {
public:
    // The store key of the part's level (StoreKeys::MainCannon, ...).
    std::string UpgradeName;
    // The highest level; a row at it sells nothing more.
    int maxValue = 6;
    // Gems per level.
    int price = 0;
    // The level shown; read from the store before the first frame.
    int currLevel = 0;
    Ref<Button> BuyBtn;
    // Shows currLevel.
    Ref<Slider> slider;
    // Shown only while a level can be bought; its first label shows the price.
    Ref<GameObject> PriceTag;

    void Start() override;

    void Buy();

private:
    void ShowLevel();
};

}  // namespace GameView
