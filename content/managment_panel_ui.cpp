// The counters along the top of the map, the score layer and the three
// currency messages.
#include "content/managment_panel_parts.h"
#include "content/sprite_art.h"
#include "content/ui_kit.h"
#include "frontend/text_keys.h"
#include "management_ui/bal_message.h"
#include "management_ui/balance_text.h"
#include "management_ui/balance_view.h"
#include "management_ui/fb_msg.h"
#include "management_ui/gem_message.h"
#include "management_ui/gem_view.h"
#include "management_ui/save_refused_notice.h"
#include "management_ui/score_layer.h"

using namespace UiKit;

namespace ManagmentPanel {

namespace {

// A dim veil: the map stays visible behind a screen but clearly out of play.
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
// Numbers the player watches are larger than the words beside them.
constexpr int kCounterFontSize = 26;

}  // namespace

GameObject& BuildScreenShell(const char* name, Transform& canvas, Vector2 panelSize,
                             const char* titleKey, const char* bodyKey) {
    // Title and body fill the top of the panel; buttons go along its bottom.
    constexpr float kTitleHeight = 56.0f;  // one line of the big size
    constexpr float kBodyHeight = 120.0f;  // three or four lines of body text
    constexpr float kMargin = 20.0f;       // keeps words off the panel's edge

    GameObject& screen = FullNode(name, canvas);
    Cover(std::string(name) + "Veil", screen.transform(), kDim);
    GameObject& panel = Panel(std::string(name) + "Panel", screen.transform(),
                              {kCenter, {}, panelSize}, Palette::Panel);
    const float width = panelSize.x - 2.0f * kMargin;
    Label(std::string(name) + "Title", panel.transform(),
          {kTop, {0.0f, -kMargin}, {width, kTitleHeight}}, titleKey, LocalizedText::TextSize::Big,
          Palette::Sand);
    if (bodyKey) {
        Label(std::string(name) + "Body", panel.transform(),
              {kTop, {0.0f, -kMargin - kTitleHeight - 8.0f}, {width, kBodyHeight}}, bodyKey);
    }
    return screen;
}

Transform& PanelOf(GameObject& screen) { return *screen.transform().Find(screen.name() + "Panel"); }

void BuildTopBar(Transform& canvas, Company& ovela, GameView::MainMenu& menu) {
    constexpr float kBarHeight = 72.0f;             // a 56 px button with a little air around it
    constexpr Vector2 kCounterSize{150.0f, 40.0f};  // seven digits and a sign at the counter size
    constexpr Vector2 kCaptionSize{110.0f, 48.0f};  // one short word
    constexpr Vector2 kIconSize{40.0f, 40.0f};
    constexpr Vector2 kButtonSize{180.0f,
                                  kButtonHeight};  // the longest caption of the three languages

    // Across the whole top edge, whatever the screen's width.
    GameObject& bar = Panel("TopBar", canvas, {kTop, {}, {0.0f, kBarHeight}}, Palette::Bar);
    auto& barRect = *bar.GetComponent<RectTransform>();
    barRect.anchorMin = {0.0f, 1.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    Transform& top = bar.transform();

    Icon("MoneyIcon", top, {kLeft, {16.0f, 0.0f}, kIconSize}, SpriteNames::Money);
    Label("MoneyCaption", top, {kLeft, {64.0f, 0.0f}, kCaptionSize}, TextKeys::Money);
    auto& money = ValueLabel("MoneyValue", top, {kLeft, {178.0f, 6.0f}, kCounterSize},
                             kCounterFontSize, Palette::Sand);
    auto& balance = money.gameObject().AddComponent<BalanceText>();
    balance.txt = money;
    balance.company = ovela;
    // A thin bar under the amount; its range is set by the view.
    Slider& moneyBar =
        Bar("MoneyBar", top, {kLeft, {178.0f, -22.0f}, {150.0f, 8.0f}}, 1.0f, Palette::Teal);
    moneyBar.gameObject().AddComponent<GameView::BalanceView>().company = ovela;

    Icon("GemIcon", top, {kLeft, {356.0f, 0.0f}, kIconSize}, SpriteNames::Gem);
    Label("GemCaption", top, {kLeft, {404.0f, 0.0f}, kCaptionSize}, TextKeys::Gems);
    auto& gems = ValueLabel("GemValue", top, {kLeft, {518.0f, 0.0f}, kCounterSize},
                            kCounterFontSize, Palette::Gem);
    gems.gameObject().AddComponent<GameView::GemView>();

    OnTap(
        MakeButton("UpgradesBtn", top, {kRight, {-212.0f, 0.0f}, kButtonSize}, TextKeys::Upgrades),
        menu, &GameView::MainMenu::ToUpgrade);
    // The bar's own toggle plays the click itself.
    MakeButton("OptionsBtn", top, {kRight, {-16.0f, 0.0f}, kButtonSize}, TextKeys::Options)
        .onClick.AddListener(&menu, &GameView::MainMenu::ToggleOptionsBar);
}

void BuildScoreLayer(Transform& canvas) {
    FullNode("ScoreLayer", canvas).AddComponent<ScoreLayer>();
}

void BuildMessages(Transform& canvas, GameView::MainMenu& menu) {
    constexpr Vector2 kPanelSize{720.0f, 380.0f};     // a title, a body and a button
    constexpr Vector2 kBalPanelSize{720.0f, 520.0f};  // and room for the share offer
    constexpr Vector2 kOfferSize{660.0f, 150.0f};     // two lines and a button
    constexpr Vector2 kButtonSize{200.0f, kButtonHeight};
    constexpr Placement kCloseAt{kBottom, {0.0f, 20.0f}, kButtonSize};

    const auto closeButton = [&](const char* name, GameObject& screen, NotEnoughCurrency& message) {
        Button& close = MakeButton(name, PanelOf(screen), kCloseAt, TextKeys::Close);
        close.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
        close.onClick.AddListener<NotEnoughCurrency>(&message, &NotEnoughCurrency::Hide);
    };

    // Messages start shown and hide themselves before their first frame.
    GameObject& bal = BuildScreenShell("BalMessage", canvas, kBalPanelSize, TextKeys::NoMoneyTitle,
                                       TextKeys::NoMoneyBody);
    auto& balMessage = bal.AddComponent<BalMessage>();
    GameObject& offer =
        Panel("FBOffer", PanelOf(bal), {kCenter, {0.0f, -40.0f}, kOfferSize}, Palette::Teal);
    Label("FBOfferText", offer.transform(), {kTop, {0.0f, -8.0f}, {620.0f, 70.0f}},
          TextKeys::ShareOffer);
    // Shares are sent by the social share handler, which joins the scene with the share reward.
    MakeButton("ShareBtn", offer.transform(), {kBottom, {0.0f, 10.0f}, kButtonSize},
               TextKeys::Share, Palette::Gain);
    balMessage.FBOffer = offer;
    closeButton("CloseBalMessageBtn", bal, balMessage);

    GameObject& gem = BuildScreenShell("GemMessage", canvas, kPanelSize, TextKeys::NoGemsTitle,
                                       TextKeys::NoGemsBody);
    closeButton("CloseGemMessageBtn", gem, gem.AddComponent<GemMessage>());

    GameObject& shared =
        BuildScreenShell("FBMsg", canvas, kPanelSize, TextKeys::SharedTitle, TextKeys::SharedBody);
    closeButton("CloseFBMsgBtn", shared, shared.AddComponent<FBMsg>());

    // Wide enough for the longest of the three languages' button texts.
    constexpr Vector2 kPlayOnSize{340.0f, kButtonHeight};
    GameObject& refused = BuildScreenShell("SaveRefusedNotice", canvas, kPanelSize,
                                           TextKeys::SaveRefusedTitle, TextKeys::SaveRefusedBody);
    auto& notice = refused.AddComponent<SaveRefusedNotice>();
    Button& playOn =
        MakeButton("PlayWithoutSavingBtn", PanelOf(refused), {kBottom, {0.0f, 20.0f}, kPlayOnSize},
                   TextKeys::PlayWithoutSaving, Palette::RustRed);
    playOn.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
    playOn.onClick.AddListener(&notice, &SaveRefusedNotice::Hide);
}

}  // namespace ManagmentPanel
