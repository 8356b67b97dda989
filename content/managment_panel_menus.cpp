// The view's full-screen screens, the options bar and the boards screen.
#include "content/managment_panel_parts.h"
#include "content/ui_kit.h"
#include "frontend/text_keys.h"
#include "management_ui/leaderboard_screen.h"
#include "management_ui/low_balance_guide.h"
#include "management_ui/message_body.h"
#include "online/gpgs_ids.h"
#include "online/rngr_subscription_hndlr.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <array>
#include <functional>

using namespace UiKit;
using GameView::MainMenu;

namespace ManagmentPanel {

namespace {

// Fits the longest caption ("Empezar de nuevo") at the normal size.
constexpr Vector2 kWideButton{240.0f, kButtonHeight};
// Two buttons side by side along a panel's bottom edge.
constexpr Placement kLeftAction{kBottom, {-140.0f, 24.0f}, kWideButton};
constexpr Placement kRightAction{kBottom, {140.0f, 24.0f}, kWideButton};
constexpr Placement kOnlyAction{kBottom, {0.0f, 24.0f}, kWideButton};

// The body label of a screen, filled with what happened when the message shows.
Ref<MessageBody> TellingBody(GameObject& screen) {
    Transform* label = PanelOf(screen).Find(screen.name() + "Body");
    if (!label) return {};
    auto& body = label->gameObject().AddComponent<MessageBody>();
    body.body = label->gameObject().GetComponent<Text>();
    return body;
}

// A screen that starts hidden; the doors flip it into view.
GameObject& HiddenScreen(const char* name, Transform& canvas, const char* titleKey,
                         const char* bodyKey) {
    GameObject& screen = BuildScreenShell(name, canvas, kScreenPanel, titleKey, bodyKey);
    screen.SetActive(false);
    return screen;
}

void BuildLowBalance(Transform& canvas, MainMenu& menu, RectTransform& moneyCounter) {
    // Four hours: a player who is broke is back in play within an evening,
    // and waiting never pays better than running operations.
    constexpr int kFreeCoinsInterval = 4 * 60 * 60;
    constexpr int kCountdownFontSize = 34;  // the one thing on the message worth watching

    GameObject& screen =
        HiddenScreen("LowBalMsg", canvas, TextKeys::LowBalTitle, TextKeys::LowBalBody);
    Transform& panel = PanelOf(screen);
    auto& guide = screen.AddComponent<GameView::LowBalanceGuide>();
    guide.FreeCoinsInterval = kFreeCoinsInterval;
    guide.coinsShownAt = moneyCounter;
    guide.coinsDrop = 64.0f;  // under the 72 px top bar, from the counter near its middle
    guide.remainingTimeTxt =
        ValueLabel("FreeCoinsCountdown", panel, {kCenter, {0.0f, -40.0f}, {300.0f, 56.0f}},
                   kCountdownFontSize, Palette::Gain);
    OnTap(MakeButton("CloseLowBalBtn", panel, kOnlyAction, TextKeys::Close), menu,
          &MainMenu::HideBanned);
    menu.LowBalMsg = screen;
}

void BuildTutorialChooser(Transform& canvas, MainMenu& menu) {
    GameObject& screen = HiddenScreen("TutorialScreen", canvas, TextKeys::TutorialsTitle, nullptr);
    Transform& panel = PanelOf(screen);
    OnTap(
        MakeButton("ManagementTutorialBtn", panel,
                   {kCenter, {0.0f, 70.0f}, {360.0f, kButtonHeight}}, TextKeys::ManagementTutorial),
        menu, &MainMenu::ToManagmentTutorial);
    OnTap(
        MakeButton("AmbassadorTutorialBtn", panel, {kCenter, {0.0f, 6.0f}, {360.0f, kButtonHeight}},
                   TextKeys::AmbassadorTutorial),
        menu, &MainMenu::ToManagmentTutorial2);
    OnTap(
        MakeButton("GameplayTutorialBtn", panel, {kCenter, {0.0f, -58.0f}, {360.0f, kButtonHeight}},
                   TextKeys::GameplayTutorial),
        menu, &MainMenu::ToGameplayTutorial);
    // Closed as the messages are, so the doors open all the way onto the map
    // again rather than parting to frame a dialog that is gone.
    OnTap(MakeButton("CloseTutorialsBtn", panel, kOnlyAction, TextKeys::Close, Palette::RustRed),
          menu, &MainMenu::HideBanned);
    menu.TutorialScreen = screen;
}

// Restarting wipes every saved value, so the options bar asks first.
GameObject& BuildRestartConfirm(Transform& canvas, MainMenu& menu) {
    GameObject& screen =
        HiddenScreen("RestartConfirm", canvas, TextKeys::Restart, TextKeys::RestartQuestion);
    Transform& panel = PanelOf(screen);
    OnTap(
        MakeButton("ConfirmRestartBtn", panel, kLeftAction, TextKeys::StartOver, Palette::RustRed),
        menu, &MainMenu::Restart);
    Button& cancel = MakeButton("CancelRestartBtn", panel, kRightAction, TextKeys::Cancel);
    cancel.onClick.AddListener(&menu, &MainMenu::PlayButtonSound);
    cancel.onClick.AddListener([confirm = Ref<GameObject>(screen)] {
        if (confirm) confirm->SetActive(false);
    });
    return screen;
}

}  // namespace

void BuildScreens(Transform& canvas, MainMenu& menu, RectTransform& moneyCounter) {
    GameObject& victory =
        HiddenScreen("VictoryMsg", canvas, TextKeys::VictoryTitle, TextKeys::VictoryBody);
    OnTap(MakeButton("VictoryRestartBtn", PanelOf(victory), kOnlyAction, TextKeys::PlayAgain,
                     Palette::Gain),
          menu, &MainMenu::Restart);
    menu.VictoryMsg = victory;

    GameObject& defeat =
        HiddenScreen("DefeatMsg", canvas, TextKeys::DefeatTitle, TextKeys::DefeatBody);
    OnTap(MakeButton("DefeatRestartBtn", PanelOf(defeat), kOnlyAction, TextKeys::PlayAgain), menu,
          &MainMenu::Restart);
    menu.DefeatMsg = defeat;
    menu.DefeatBody = TellingBody(defeat);

    GameObject& banned =
        HiddenScreen("BannedMsg", canvas, TextKeys::BannedTitle, TextKeys::BannedBody);
    OnTap(MakeButton("BannedOkBtn", PanelOf(banned), kOnlyAction, TextKeys::Ok), menu,
          &MainMenu::HideBanned);
    menu.BannedMsg = banned;
    menu.BannedBody = TellingBody(banned);

    BuildLowBalance(canvas, menu, moneyCounter);

    // "Later" closes the prompt through the doors without signing up; it asks
    // again the next time the map opens.
    GameObject& ranger =
        HiddenScreen("RangerRegistration", canvas, TextKeys::RangerTitle, TextKeys::RangerBody);
    OnTap(MakeButton("SignUpBtn", PanelOf(ranger), kLeftAction, TextKeys::SignUp, Palette::Gain),
          menu, &MainMenu::RegisterRanger);
    OnTap(MakeButton("LaterBtn", PanelOf(ranger), kRightAction, TextKeys::Later), menu,
          &MainMenu::HideBanned);
    menu.RangerRegistration = ranger;
    // Only players invited to sign up ask the organisation's server for its
    // key: the request goes out the first time the prompt shows.
    ranger.AddComponent<RngrSubscriptionHndlr>();

    BuildTutorialChooser(canvas, menu);
}

Button& BuildOptionsBar(Transform& canvas, MainMenu& menu) {
    constexpr float kWidth = 260.0f;  // the longest caption of the three languages
    constexpr float kSpacing = 8.0f;  // keeps neighbouring touch targets apart
    constexpr int kEntries = 9;
    constexpr float kHeight =
        kEntries * kButtonHeight + (kEntries - 1) * kSpacing + 2.0f * kSpacing;

    // Right under the options button, over the map's right edge.
    GameObject& bar = Panel("OptionsBar", canvas, {kTopRight, {-16.0f, -84.0f}, {kWidth, kHeight}},
                            Palette::Panel);
    // The list is a child of its own, so the layout stacks the buttons and not the backdrop.
    GameObject& entries = FullNode("OptionsList", bar.transform());
    auto& layout = entries.AddComponent<VerticalLayoutGroup>();
    layout.spacing = kSpacing;
    layout.padding = kSpacing;
    Transform& list = entries.transform();
    const Placement entry{kTop, {}, {kWidth - 2.0f * kSpacing, kButtonHeight}};
    // Opening the settings closes the bar, as any screen over the map does.
    Button& settings = MakeButton("SettingsBtn", list, entry, TextKeys::Settings);
    settings.onClick.AddListener(&menu, &MainMenu::ToggleOptionsBar);
    Button& pause = MakeButton("PauseBtn", list, entry, TextKeys::Pause);
    OnTap(pause, menu, &MainMenu::TogglePause);
    menu.pauseCaption = pause.GetComponentInChildren<LocalizedText>(true);
    OnTap(MakeButton("LanguageBtn", list, entry, TextKeys::Language), menu, &MainMenu::ToLanguage);
    OnTap(MakeButton("LeaderboardBtn", list, entry, TextKeys::Leaderboards), menu,
          &MainMenu::ShowLeaderboard);
    OnTap(MakeButton("AboutUsBtn", list, entry, TextKeys::AboutUs), menu, &MainMenu::AboutUs);
    OnTap(MakeButton("DonateBtn", list, entry, TextKeys::Donate), menu, &MainMenu::HelpInReal);
    OnTap(MakeButton("TutorialsBtn", list, entry, TextKeys::Tutorials), menu,
          &MainMenu::ToTutorialScreen);
    Button& restart = MakeButton("RestartBtn", list, entry, TextKeys::Restart, Palette::RustRed);
    OnTap(MakeButton("QuitBtn", list, entry, TextKeys::Quit, Palette::RustRed), menu,
          &MainMenu::Quit);
    layout.Arrange();  // placed now, so the bar is right in its first frame

    GameObject& confirm = BuildRestartConfirm(canvas, menu);
    restart.onClick.AddListener(&menu, &MainMenu::PlayButtonSound);
    restart.onClick.AddListener(&menu, &MainMenu::CloseOptionsBar);
    restart.onClick.AddListener([ask = Ref<GameObject>(confirm)] {
        if (ask) ask->SetActive(true);
    });

    bar.SetActive(false);
    menu.OptionsBar = bar;
    return settings;
}

void BuildLeaderboardScreen(Transform& canvas, MainMenu& menu) {
    constexpr Vector2 kPanelSize{720.0f, 460.0f};  // a title, four rows and a button
    constexpr float kRowStep = 64.0f;              // a 48 px row and a gap

    struct Board {
        const char* key;  // the row's caption
        std::string (*id)();
    };
    const std::array<Board, 4> boards{{
        {TextKeys::WhalesSaved, &GPGSIds::leaderboard_whales_saved},
        {TextKeys::WhalesLost, &GPGSIds::leaderboard_whales_lost},
        {TextKeys::DamageToZOV, &GPGSIds::leaderboard_damage_done_to_zoro},
        {TextKeys::ZOVBans, &GPGSIds::leaderboard_zoro_banned},
    }};

    // The holder stays active to hear the service; only its screen hides.
    GameObject& holder = FullNode("LeaderboardScreen", canvas);
    auto& screenLogic = holder.AddComponent<LeaderboardScreen>();
    GameObject& screen = BuildScreenShell("LeaderboardPanel", holder.transform(), kPanelSize,
                                          TextKeys::Leaderboards, nullptr);
    Transform& panel = PanelOf(screen);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const float y = -96.0f - static_cast<float>(i) * kRowStep;
        const std::string row = "Board" + std::to_string(i);
        Label(row + "Name", panel, {kTopLeft, {40.0f, y}, {420.0f, 48.0f}}, boards[i].key);
        Text& best = ValueLabel(row + "Best", panel, {kTopRight, {-40.0f, y}, {200.0f, 48.0f}}, 26,
                                Palette::Sand);
        screenLogic.rows.push_back({boards[i].id(), best});
    }
    Button& close = MakeButton("CloseLeaderboardBtn", panel, kOnlyAction, TextKeys::Close);
    close.onClick.AddListener(&menu, &MainMenu::PlayButtonSound);
    close.onClick.AddListener(&screenLogic, &LeaderboardScreen::Hide);
    screen.SetActive(false);
    screenLogic.panel = screen;
}

}  // namespace ManagmentPanel
