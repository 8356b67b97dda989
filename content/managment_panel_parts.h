#pragma once

#include "management_ui/main_menu.h"
#include "platform/ui.h"

class Company;
class GameObject;
class SettingsScreen;
class Transform;

// The pieces of the management map's UI shell, each built under the one canvas
// in draw order (later pieces are drawn, and hit, on top). Buttons that change
// screens call the view; the view's fields are filled in as the pieces are built.
namespace ManagmentPanel {

// The messages the doors part around: wide enough for two buttons side by
// side and four lines of body text.
inline constexpr Vector2 kScreenPanel{760.0f, 400.0f};
// Room the parted doors leave on each side of a message.
inline constexpr float kDoorMargin = 24.0f;

// Money and gem counters and the buttons to the shop and the options.
// Returns the money counter, where granted coins float in.
RectTransform& BuildTopBar(Transform& canvas, Company& ovela, Company& rival,
                           GameView::MainMenu& menu);
// The layer of floating gain and loss texts and hunt markers.
void BuildScoreLayer(Transform& canvas);
// Returns the bar's settings button, which opens the settings screen once that is built.
Button& BuildOptionsBar(Transform& canvas, GameView::MainMenu& menu);
void BuildUpgradeMenu(Transform& canvas, GameView::MainMenu& menu);
// Victory, defeat, banned, low balance, ranger sign-up and the tutorial chooser.
void BuildScreens(Transform& canvas, GameView::MainMenu& menu, RectTransform& moneyCounter);
// Too little money (with the share offer), too few gems, share already used.
void BuildMessages(Transform& canvas, GameView::MainMenu& menu);
void BuildLeaderboardScreen(Transform& canvas, GameView::MainMenu& menu);
SettingsScreen& BuildSettingsScreen(Transform& canvas, GameView::MainMenu& menu);
// The map's tutorial ("Tutorial1") and the mission controls' tutorial.
void BuildTutorials(Transform& canvas, GameView::MainMenu& menu);
// What starts the map's tutorials. Build it last of the map's objects, so it
// decides after the view has chosen the message the map opens with.
void BuildTutorialHandler(GameView::MainMenu& menu);

// Every tap answers with the click sound, then does what the button is for.
inline void OnTap(Button& button, GameView::MainMenu& menu,
                  void (GameView::MainMenu::*operation)()) {
    button.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
    button.onClick.AddListener(&menu, operation);
}

// A full-screen screen: a dim veil that keeps taps off the map, with a centred
// panel holding a title and a body text. Returns the screen's root; the panel
// is its child "<name>Panel".
GameObject& BuildScreenShell(const char* name, Transform& canvas, Vector2 panelSize,
                             const char* titleKey, const char* bodyKey);
// The panel of a screen built by BuildScreenShell.
Transform& PanelOf(GameObject& screen);

}  // namespace ManagmentPanel
