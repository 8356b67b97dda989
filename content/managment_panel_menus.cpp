// The view's full-screen screens, the options bar and the boards screen.
#include "content/managment_panel_parts.h"
#include "content/ui_kit.h"
#include "management_ui/leaderboard_screen.h"
#include "management_ui/low_balance_guide.h"
#include "online/gpgs_ids.h"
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

// Wide enough for two buttons side by side and four lines of body text.
constexpr Vector2 kScreenPanel{760.0f, 400.0f};
// Fits the longest caption ("Empezar de nuevo") at the normal size.
constexpr Vector2 kWideButton{240.0f, kButtonHeight};
// Two buttons side by side along a panel's bottom edge.
constexpr Placement kLeftAction{kBottom, {-140.0f, 24.0f}, kWideButton};
constexpr Placement kRightAction{kBottom, {140.0f, 24.0f}, kWideButton};
constexpr Placement kOnlyAction{kBottom, {0.0f, 24.0f}, kWideButton};

// A screen that starts hidden; the doors flip it into view.
GameObject& HiddenScreen(const char* name, Transform& canvas, const char* titleKey,
                         const char* bodyKey) {
    GameObject& screen = BuildScreenShell(name, canvas, kScreenPanel, titleKey, bodyKey);
    screen.SetActive(false);
    return screen;
}

void BuildLowBalance(Transform& canvas, MainMenu& menu) {
    // Four hours: a player who is broke is back in play within an evening,
    // and waiting never pays better than running operations.
    constexpr int kFreeCoinsInterval = 4 * 60 * 60;
    constexpr int kCountdownFontSize = 34;  // the one thing on the message worth watching

    GameObject& screen = HiddenScreen("LowBalMsg", canvas, "LowBalTitle", "LowBalBody");
    Transform& panel = PanelOf(screen);
    auto& guide = screen.AddComponent<GameView::LowBalanceGuide>();
    guide.FreeCoinsInterval = kFreeCoinsInterval;
    guide.remainingTimeTxt =
        ValueLabel("FreeCoinsCountdown", panel, {kCenter, {0.0f, -40.0f}, {300.0f, 56.0f}},
                   kCountdownFontSize, Palette::Gain);
    OnTap(MakeButton("CloseLowBalBtn", panel, kOnlyAction, "Close"), menu, &MainMenu::HideBanned);
    menu.LowBalMsg = screen;
}

void BuildTutorialChooser(Transform& canvas, MainMenu& menu) {
    GameObject& screen = HiddenScreen("TutorialScreen", canvas, "TutorialsTitle", nullptr);
    Transform& panel = PanelOf(screen);
    OnTap(MakeButton("ManagementTutorialBtn", panel,
                     {kCenter, {0.0f, 40.0f}, {360.0f, kButtonHeight}}, "Management Tutorial"),
          menu, &MainMenu::ToManagmentTutorial);
    OnTap(MakeButton("GameplayTutorialBtn", panel,
                     {kCenter, {0.0f, -30.0f}, {360.0f, kButtonHeight}}, "Gameplay Tutorial"),
          menu, &MainMenu::ToGameplayTutorial);
    // The chooser's own toggle closes it again.
    OnTap(MakeButton("CloseTutorialsBtn", panel, kOnlyAction, "Close", Palette::RustRed), menu,
          &MainMenu::ToTutorialScreen);
    menu.TutorialScreen = screen;
}

// Restarting wipes every saved value, so the options bar asks first.
GameObject& BuildRestartConfirm(Transform& canvas, MainMenu& menu) {
    GameObject& screen = HiddenScreen("RestartConfirm", canvas, "Restart", "RestartQuestion");
    Transform& panel = PanelOf(screen);
    OnTap(MakeButton("ConfirmRestartBtn", panel, kLeftAction, "Start Over", Palette::RustRed), menu,
          &MainMenu::Restart);
    Button& cancel = MakeButton("CancelRestartBtn", panel, kRightAction, "Cancel");
    cancel.onClick.AddListener(&menu, &MainMenu::PlayButtonSound);
    cancel.onClick.AddListener([confirm = Ref<GameObject>(screen)] {
        if (confirm) confirm->SetActive(false);
    });
    return screen;
}

}  // namespace

void BuildScreens(Transform& canvas, MainMenu& menu) {
    GameObject& victory = HiddenScreen("VictoryMsg", canvas, "VictoryTitle", "VictoryBody");
    OnTap(
        MakeButton("VictoryRestartBtn", PanelOf(victory), kOnlyAction, "Play Again", Palette::Gain),
        menu, &MainMenu::Restart);
    menu.VictoryMsg = victory;

    GameObject& defeat = HiddenScreen("DefeatMsg", canvas, "DefeatTitle", "DefeatBody");
    OnTap(MakeButton("DefeatRestartBtn", PanelOf(defeat), kOnlyAction, "Play Again"), menu,
          &MainMenu::Restart);
    menu.DefeatMsg = defeat;

    GameObject& banned = HiddenScreen("BannedMsg", canvas, "BannedTitle", "BannedBody");
    OnTap(MakeButton("BannedOkBtn", PanelOf(banned), kOnlyAction, "OK"), menu,
          &MainMenu::HideBanned);
    menu.BannedMsg = banned;

    BuildLowBalance(canvas, menu);

    // "Later" closes the prompt through the doors without signing up; it asks
    // again the next time the map opens.
    GameObject& ranger = HiddenScreen("RangerRegistration", canvas, "RangerTitle", "RangerBody");
    OnTap(MakeButton("SignUpBtn", PanelOf(ranger), kLeftAction, "Sign Up", Palette::Gain), menu,
          &MainMenu::RegisterRanger);
    OnTap(MakeButton("LaterBtn", PanelOf(ranger), kRightAction, "Later"), menu,
          &MainMenu::HideBanned);
    menu.RangerRegistration = ranger;

    BuildTutorialChooser(canvas, menu);
}

Button& BuildOptionsBar(Transform& canvas, MainMenu& menu) {
    constexpr float kWidth = 260.0f;  // the longest caption of the three languages
    constexpr float kSpacing = 8.0f;  // keeps neighbouring touch targets apart
    constexpr int kEntries = 8;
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
    Button& settings = MakeButton("SettingsBtn", list, entry, "Settings");
    settings.onClick.AddListener(&menu, &MainMenu::ToggleOptionsBar);
    OnTap(MakeButton("LanguageBtn", list, entry, "Language"), menu, &MainMenu::ToLanguage);
    OnTap(MakeButton("LeaderboardBtn", list, entry, "Leaderboards"), menu,
          &MainMenu::ShowLeaderboard);
    OnTap(MakeButton("AboutUsBtn", list, entry, "About Us"), menu, &MainMenu::AboutUs);
    OnTap(MakeButton("DonateBtn", list, entry, "Donate"), menu, &MainMenu::HelpInReal);
    OnTap(MakeButton("TutorialsBtn", list, entry, "Tutorials"), menu, &MainMenu::ToTutorialScreen);
    Button& restart = MakeButton("RestartBtn", list, entry, "Restart", Palette::RustRed);
    OnTap(MakeButton("QuitBtn", list, entry, "Quit", Palette::RustRed), menu, &MainMenu::Quit);
    layout.Arrange();  // placed now, so the bar is right in its first frame

    GameObject& confirm = BuildRestartConfirm(canvas, menu);
    restart.onClick.AddListener(&menu, &MainMenu::PlayButtonSound);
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
        {"Whales Saved", &GPGSIds::leaderboard_whales_saved},
        {"Whales Lost", &GPGSIds::leaderboard_whales_lost},
        {"Damage To ZOV", &GPGSIds::leaderboard_damage_done_to_zoro},
        {"ZOV Bans", &GPGSIds::leaderboard_zoro_banned},
    }};

    // The holder stays active to hear the service; only its screen hides.
    GameObject& holder = FullNode("LeaderboardScreen", canvas);
    auto& screenLogic = holder.AddComponent<LeaderboardScreen>();
    GameObject& screen = BuildScreenShell("LeaderboardPanel", holder.transform(), kPanelSize,
                                          "Leaderboards", nullptr);
    Transform& panel = PanelOf(screen);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const float y = -96.0f - static_cast<float>(i) * kRowStep;
        const std::string row = "Board" + std::to_string(i);
        Label(row + "Name", panel, {kTopLeft, {40.0f, y}, {420.0f, 48.0f}}, boards[i].key);
        Text& best = ValueLabel(row + "Best", panel, {kTopRight, {-40.0f, y}, {200.0f, 48.0f}}, 26,
                                Palette::Sand);
        screenLogic.rows.push_back({boards[i].id(), best});
    }
    Button& close = MakeButton("CloseLeaderboardBtn", panel, kOnlyAction, "Close");
    close.onClick.AddListener(&menu, &MainMenu::PlayButtonSound);
    close.onClick.AddListener(&screenLogic, &LeaderboardScreen::Hide);
    screen.SetActive(false);
    screenLogic.panel = screen;
}

}  // namespace ManagmentPanel
