#include "content/region_panel_templates.h"

#include "content/ui_kit.h"
#include "management_ui/stat_bar.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "platform/ui.h"

using namespace UiKit;

namespace {

// The panels are this wide; the layout stretches each entry to the panel anyway.
constexpr float kEntryWidth = 344.0f;
// Gold on teal: the price reads as money at a glance.
constexpr Color kPriceTag{0.95f, 0.78f, 0.3f, 1.0f};
constexpr Color kPriceText{0.1f, 0.1f, 0.12f, 1.0f};

}  // namespace

GameObject& BuildButtonTemplate() {
    constexpr Vector2 kSize{kEntryWidth, kButtonHeight};  // a full touch target
    constexpr Vector2 kTagSize{96.0f, 40.0f};             // six digits at the body size
    constexpr int kFontSize = 20;

    GameObject& root = GameObject::Create("ButtonTemplate");
    auto& rect = root.AddComponent<RectTransform>();
    rect.Place(kCenter, {}, kSize);
    root.AddComponent<Image>().color = Palette::Teal;
    root.AddComponent<Button>();
    constexpr int kDetailFontSize = 16;  // read second, after the name
    constexpr float kTextWidth = kSize.x - kTagSize.x - 32.0f;
    // Filled at run time with the localised name; the button takes the tap.
    Text& name = ValueLabel("ActionName", root.transform(),
                            {kTopLeft, {12.0f, -2.0f}, {kTextWidth, 30.0f}}, kFontSize);
    name.alignment = TextAlignment::Left;
    GameObject& tag =
        Tile("PriceTag", root.transform(), {kRight, {-8.0f, 0.0f}, kTagSize}, kPriceTag);
    tag.GetComponent<Image>()->raycastTarget = false;
    ValueLabel("PriceValue", tag.transform(), {kCenter, {}, kTagSize}, kFontSize, kPriceText);
    // After the tag: the panel fills the name and the price as the first two children.
    // What the operation brings ("+525 in 2:00"); empty for a purchase.
    Text& detail = ValueLabel("ActionDetail", root.transform(),
                              {kTopLeft, {12.0f, -30.0f}, {kTextWidth, 22.0f}}, kDetailFontSize,
                              Palette::Sand);
    detail.alignment = TextAlignment::Left;
    return root;
}

GameObject& BuildStatTemplate() {
    constexpr Vector2 kSize{kEntryWidth, 48.0f};  // a line of text over a bar
    constexpr float kBarHeight = 12.0f;
    // Figures are shares of a land's people, and pressure bans at 100.
    constexpr float kBarRange = 100.0f;
    constexpr int kFontSize = 18;

    GameObject& root = GameObject::Create("StatTemplate");
    auto& rect = root.AddComponent<RectTransform>();
    rect.Place(kCenter, {}, kSize);
    // The name first: the panel fills the first label it finds.
    Text& name = ValueLabel("StatName", root.transform(),
                            {kTopLeft, {4.0f, 0.0f}, {kSize.x - 80.0f, 28.0f}}, kFontSize);
    name.alignment = TextAlignment::Left;
    Slider& bar = Bar("StatBar", root.transform(), {kBottom, {0.0f, 2.0f}, {kSize.x, kBarHeight}},
                      kBarRange, Palette::Sand);
    bar.GetComponent<Image>()->raycastTarget = false;
    Text& value = ValueLabel("StatValue", root.transform(),
                             {kTopRight, {-4.0f, 0.0f}, {72.0f, 28.0f}}, kFontSize, Palette::Sand);
    value.alignment = TextAlignment::Right;
    auto& readout = root.AddComponent<StatBar>();
    readout.bar = bar;
    readout.fill = bar.transform().GetChild(0)->gameObject().GetComponent<Image>();
    readout.valueTxt = value;
    return root;
}
