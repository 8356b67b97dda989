// The counters along the top of the map, the score layer and the three
// currency messages.
#include "content/managment_panel_parts.h"
#include "content/sprite_art.h"
#include "content/ui_kit.h"
#include "frontend/text_keys.h"
#include "hud/balance_bar.h"
#include "management/company.h"
#include "management_ui/bal_message.h"
#include "management_ui/balance_text.h"
#include "management_ui/balance_view.h"
#include "management_ui/fb_msg.h"
#include "management_ui/fit_on_screen.h"
#include "management_ui/gem_message.h"
#include "management_ui/gem_view.h"
#include "management_ui/message_body.h"
#include "management_ui/rival_meter.h"
#include "management_ui/save_refused_notice.h"
#include "management_ui/score_layer.h"
#include "online/fb_handler.h"
#include "online/share_dialog.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "progress/global_vals.h"

using namespace UiKit;

namespace ManagmentPanel {

namespace {

// A dim veil: the map stays visible behind a screen but clearly out of play.
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
// Numbers the player watches are larger than the words beside them.
constexpr int kCounterFontSize = 26;

}  // namespace

namespace {

// Between the gems and the shop's button: the rival's share of its win, and the
// warning that drops over the map's top edge when a share is passed.
void BuildRivalMeter(Transform& canvas, Transform& top, Company& rival) {
    constexpr float kLeftEdge = 400.0f;             // clear of the gem counter
    constexpr Vector2 kCaptionSize{220.0f, 24.0f};  // "ZOV 100% to win" in every language
    constexpr Vector2 kMeterSize{220.0f, 8.0f};     // a bar to be read at a glance
    constexpr Vector2 kCauseSize{220.0f, 20.0f};    // what moves it, one line under the bar
    constexpr Vector2 kWarningSize{760.0f, 96.0f};  // three lines of body text
    constexpr Color kWarningColor{0.55f, 0.16f, 0.07f, 1.0f};  // rust red, dark under white text

    GameObject& meter = Node("RivalMeter", top, {kLeft, {kLeftEdge, 0.0f}, {220.0f, 62.0f}});
    auto& meterView = meter.AddComponent<RivalMeter>();
    Text& caption =
        Label("RivalProgress", meter.transform(), {kTop, {0.0f, 0.0f}, kCaptionSize},
              TextKeys::RivalProgress, LocalizedText::TextSize::Small, Palette::TextLight);
    meterView.label = caption.gameObject().AddComponent<MessageBody>();
    meterView.label->body = caption;
    // The bar is the rival's balance against the balance it wins at, so a full
    // bar is its win.
    Slider& bar = Bar("RivalBar", meter.transform(), {kBottom, {0.0f, 26.0f}, kMeterSize},
                      static_cast<float>(GlobalVals::ZOVWinBankBalance), Palette::RustRed);
    auto& balance = bar.gameObject().AddComponent<Brinora::BalanceBar>();
    balance.bar = bar;
    balance.company = rival;
    // The bar falls as well as rises: the rival pays for its branches and
    // whaling spots and for the sales it cannot supply, so the line under it
    // says what drives it both ways.
    Text& cause = Label("RivalMeterCause", meter.transform(), {kBottom, {0.0f, 2.0f}, kCauseSize},
                        TextKeys::RivalMeterCause, LocalizedText::TextSize::Small, Palette::Sand);
    cause.minFontSize = kSmallestFontSize;

    GameObject& warning =
        // Centred over the map, which keeps to the left edge on every screen shape.
        Panel("RivalWarning", canvas, {kTopLeft, {68.0f, -88.0f}, kWarningSize}, kWarningColor);
    Text& text = Label("RivalWarningText", warning.transform(),
                       {kCenter, {}, {kWarningSize.x - 32.0f, kWarningSize.y - 12.0f}},
                       TextKeys::RivalWarning, LocalizedText::TextSize::Small, Palette::TextLight);
    meterView.warningText = text.gameObject().AddComponent<MessageBody>();
    meterView.warningText->body = text;
    // A tap anywhere on it puts it away.
    warning.AddComponent<Button>().onClick.AddListener([shown = Ref<GameObject>(warning)] {
        if (shown) shown->SetActive(false);
    });
    meterView.warning = warning;
}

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
    panel.AddComponent<FitOnScreen>();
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

RectTransform& BuildTopBar(Transform& canvas, Company& ovela, Company& rival,
                           GameView::MainMenu& menu) {
    constexpr float kBarHeight = 72.0f;  // a 56 px button with a little air around it
    // The icons name the counters, so the bar holds both counters, the rival's
    // meter and two buttons in the 960 px a 640 x 360 window lays out.
    constexpr Vector2 kCounterSize{130.0f, 40.0f};  // seven digits and a sign at the counter size
    constexpr Vector2 kIconSize{40.0f, 40.0f};
    // The longest caption of the three languages, shrunk to fit where it must.
    constexpr Vector2 kButtonSize{150.0f, kButtonHeight};

    // Across the whole top edge, whatever the screen's width.
    GameObject& bar = Panel("TopBar", canvas, {kTop, {}, {0.0f, kBarHeight}}, Palette::Bar);
    auto& barRect = *bar.GetComponent<RectTransform>();
    barRect.anchorMin = {0.0f, 1.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    Transform& top = bar.transform();

    Icon("MoneyIcon", top, {kLeft, {16.0f, 0.0f}, kIconSize}, SpriteNames::Money);
    auto& money = ValueLabel("MoneyValue", top, {kLeft, {64.0f, 6.0f}, kCounterSize},
                             kCounterFontSize, Palette::Sand);
    auto& balance = money.gameObject().AddComponent<BalanceText>();
    balance.txt = money;
    balance.company = ovela;
    // A thin bar under the amount; its range is set by the view.
    Slider& moneyBar =
        Bar("MoneyBar", top, {kLeft, {64.0f, -22.0f}, {kCounterSize.x, 8.0f}}, 1.0f, Palette::Teal);
    moneyBar.gameObject().AddComponent<GameView::BalanceView>().company = ovela;

    Icon("GemIcon", top, {kLeft, {210.0f, 0.0f}, kIconSize}, SpriteNames::Gem);
    auto& gems = ValueLabel("GemValue", top, {kLeft, {256.0f, 0.0f}, kCounterSize},
                            kCounterFontSize, Palette::Gem);
    gems.gameObject().AddComponent<GameView::GemView>();

    BuildRivalMeter(canvas, top, rival);

    OnTap(
        MakeButton("UpgradesBtn", top, {kRight, {-182.0f, 0.0f}, kButtonSize}, TextKeys::Upgrades),
        menu, &GameView::MainMenu::ToUpgrade);
    // The bar's own toggle plays the click itself.
    MakeButton("OptionsBtn", top, {kRight, {-16.0f, 0.0f}, kButtonSize}, TextKeys::Options)
        .onClick.AddListener(&menu, &GameView::MainMenu::ToggleOptionsBar);
    return *money.GetComponent<RectTransform>();
}

void BuildScoreLayer(Transform& canvas) {
    FullNode("ScoreLayer", canvas).AddComponent<ScoreLayer>();
}

namespace {

// The social network's dialog: the post as it will go out, then Post or
// Cancel. Above the messages, since a share starts from one of them.
void BuildShareDialog(Transform& canvas, GameView::MainMenu& menu) {
    constexpr Vector2 kDialogSize{760.0f, 460.0f};
    constexpr Vector2 kButtonSize{220.0f, kButtonHeight};
    constexpr int kPostFontSize = 22;
    GameObject& root = FullNode("ShareDialog", canvas);
    auto& dialog = root.AddComponent<ShareDialog>();
    GameObject& screen = BuildScreenShell("ShareDialogScreen", root.transform(), kDialogSize,
                                          TextKeys::ShareTitle, nullptr);
    Transform& panel = PanelOf(screen);
    // The post itself: white like a feed, in the texts it is sent with.
    GameObject& post =
        Panel("SharePost", panel, {kCenter, {0.0f, 10.0f}, {680.0f, 250.0f}}, Palette::TextLight);
    const auto line = [&](const char* name, float y, float height, int size, Color color) {
        return Ref<Text>(
            ValueLabel(name, post.transform(), {kTop, {0.0f, y}, {640.0f, height}}, size, color));
    };
    constexpr Color kInk{0.08f, 0.12f, 0.2f, 1.0f};
    dialog.linkNameText = line("ShareLinkName", -14.0f, 40.0f, 28, kInk);
    dialog.captionText = line("ShareCaption", -62.0f, 40.0f, kPostFontSize, kInk);
    dialog.descriptionText = line("ShareDescription", -106.0f, 70.0f, kPostFontSize, kInk);
    dialog.linkText = line("ShareLink", -190.0f, 36.0f, 18, Palette::Teal);
    Button& postButton = MakeButton("SharePostBtn", panel, {kBottom, {140.0f, 20.0f}, kButtonSize},
                                    TextKeys::Post, Palette::Gain);
    postButton.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
    postButton.onClick.AddListener(&dialog, &ShareDialog::Post);
    Button& cancel = MakeButton("ShareCancelBtn", panel, {kBottom, {-140.0f, 20.0f}, kButtonSize},
                                TextKeys::Cancel, Palette::RustRed);
    cancel.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
    cancel.onClick.AddListener(&dialog, &ShareDialog::Cancel);
    dialog.dialog = screen;
}

}  // namespace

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
    Button& share = MakeButton("ShareBtn", offer.transform(), {kBottom, {0.0f, 10.0f}, kButtonSize},
                               TextKeys::Share, Palette::Gain);
    auto& fb = GameObject::Create("FBHandler").AddComponent<FBHandler>();
    fb.ShareButton = share;
    share.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
    share.onClick.AddListener(&fb, &FBHandler::OnShareClicked);
    balMessage.FBOffer = offer;
    closeButton("CloseBalMessageBtn", bal, balMessage);

    GameObject& gem = BuildScreenShell("GemMessage", canvas, kPanelSize, TextKeys::NoGemsTitle,
                                       TextKeys::NoGemsBody);
    closeButton("CloseGemMessageBtn", gem, gem.AddComponent<GemMessage>());

    GameObject& shared =
        BuildScreenShell("FBMsg", canvas, kPanelSize, TextKeys::SharedTitle, TextKeys::SharedBody);
    closeButton("CloseFBMsgBtn", shared, shared.AddComponent<FBMsg>());

    BuildShareDialog(canvas, menu);

    // Wide enough for the longest of the three languages' button texts.
    constexpr Vector2 kPlayOnSize{340.0f, kButtonHeight};
    GameObject& refused = BuildScreenShell("SaveRefusedNotice", canvas, kPanelSize,
                                           TextKeys::SaveRefusedTitle, TextKeys::SaveRefusedBody);
    auto& notice = refused.AddComponent<SaveRefusedNotice>();
    Button& playOn =
        MakeButton("PlayWithoutSavingBtn", PanelOf(refused), {kBottom, {0.0f, 20.0f}, kPlayOnSize},
                   TextKeys::PlayWithoutSaving, Palette::RustRed);
    // A restored copy says when it was made and where the damaged file went.
    Transform& refusedPanel = PanelOf(refused);
    if (Transform* title = refusedPanel.Find("SaveRefusedNoticeTitle")) {
        notice.title = title->gameObject().GetComponent<LocalizedText>();
    }
    if (Transform* body = refusedPanel.Find("SaveRefusedNoticeBody")) {
        auto& filled = body->gameObject().AddComponent<MessageBody>();
        filled.body = body->gameObject().GetComponent<Text>();
        notice.body = filled;
    }
    notice.button = playOn.gameObject().GetComponentInChildren<LocalizedText>(true);
    playOn.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
    playOn.onClick.AddListener(&notice, &SaveRefusedNotice::Hide);
}

}  // namespace ManagmentPanel
