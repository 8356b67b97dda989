// The ship upgrade menu: one row per part of the player's ship, bought with gems.
#include "content/content_data.h"
#include "content/managment_panel_parts.h"
#include "content/sprite_art.h"
#include "content/ui_kit.h"
#include "frontend/text_keys.h"
#include "management_ui/gem_view.h"
#include "management_ui/ship_upgrade.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <vector>

using namespace UiKit;

namespace ManagmentPanel {

namespace {

void BuildRow(Transform& list, int index, const ShopRow& row, GameView::MainMenu& menu) {
    constexpr float kRowWidth = 880.0f;  // name, level bar, price and button in one line
    constexpr float kRowSpacing = 6.0f;  // seven rows fit the panel at 720p

    const std::string id = "Upgrade" + std::to_string(index);
    GameObject& line = Node(id, list,
                            {kTop,
                             {0.0f, -static_cast<float>(index) * (kRowHeight + kRowSpacing)},
                             {kRowWidth, kRowHeight}});
    Transform& at = line.transform();
    Icon(id + "Icon", at, {kLeft, {12.0f, 0.0f}, {48.0f, 48.0f}}, row.icon).color = Palette::Sand;
    Label(id + "Name", at, {kLeft, {68.0f, 0.0f}, {210.0f, 48.0f}}, row.labelKey);
    Slider& level = Bar(id + "Level", at, {kLeft, {290.0f, 0.0f}, {240.0f, 20.0f}},
                        static_cast<float>(row.maxValue), Palette::Teal);
    // A price in gems shows the gem, as the counters do: dark under the blue
    // gem, so the icon stands out, with the number beside it.
    GameObject& priceTag =
        Tile(id + "Price", at, {kRight, {-200.0f, 0.0f}, {130.0f, 48.0f}}, Palette::Bar);
    Icon(id + "PriceGem", priceTag.transform(), {kLeft, {8.0f, 0.0f}, {34.0f, 34.0f}},
         SpriteNames::Gem);
    ValueLabel(id + "PriceValue", priceTag.transform(), {kRight, {-8.0f, 0.0f}, {78.0f, 44.0f}},
               22);
    Button& buy = MakeButton(id + "Buy", at, {kRight, {-12.0f, 0.0f}, {170.0f, kButtonHeight}},
                             TextKeys::Upgrade, Palette::Gain);

    auto& upgrade = line.AddComponent<GameView::ShipUpgrade>();
    upgrade.UpgradeName = row.storeKey;
    upgrade.price = row.price;
    upgrade.maxValue = row.maxValue;
    upgrade.BuyBtn = buy;
    upgrade.slider = level;
    upgrade.PriceTag = priceTag;
    buy.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
    buy.onClick.AddListener(&upgrade, &GameView::ShipUpgrade::Buy);
}

}  // namespace

void BuildUpgradeMenu(Transform& canvas, GameView::MainMenu& menu) {
    constexpr Vector2 kPanelSize{960.0f,
                                 680.0f};  // nearly the whole screen: it is a menu of its own
    constexpr float kListTop = -84.0f;     // under the title

    GameObject& screen =
        BuildScreenShell("UpgradeMnu", canvas, kPanelSize, TextKeys::ShipUpgrades, nullptr);
    Transform& panel = PanelOf(screen);
    // The gems left, in view while spending them.
    Icon("UpgradeGemIcon", panel, {kTopRight, {-168.0f, -30.0f}, {36.0f, 36.0f}}, SpriteNames::Gem);
    ValueLabel("UpgradeGemValue", panel, {kTopRight, {-24.0f, -24.0f}, {140.0f, 48.0f}}, 26,
               Palette::Gem)
        .gameObject()
        .AddComponent<GameView::GemView>();
    GameObject& list = Node("UpgradeRows", panel, {kTop, {0.0f, kListTop}, {900.0f, 490.0f}});
    const std::vector<ShopRow>& rows = Content().shop;
    for (std::size_t i = 0; i < rows.size(); ++i)
        BuildRow(list.transform(), static_cast<int>(i), rows[i], menu);
    OnTap(MakeButton("CloseUpgradesBtn", panel, {kBottom, {0.0f, 16.0f}, {200.0f, kButtonHeight}},
                     TextKeys::Close),
          menu, &GameView::MainMenu::ToUpgrade);

    screen.SetActive(false);
    menu.UpgradeMnu = screen;
}

}  // namespace ManagmentPanel
