// The settings screen: the three volumes, pausing in the background, and the
// controls for reference.
#include "content/managment_panel_parts.h"
#include "content/ui_kit.h"
#include "frontend/text_keys.h"
#include "management_ui/settings_screen.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <string>

using namespace UiKit;
using GameView::MainMenu;

namespace ManagmentPanel {

namespace {

constexpr Vector2 kPanelSize{860.0f, 640.0f};  // four setting rows and seven control lines
constexpr float kRowStep = 60.0f;              // a 48 px touch target and a gap
constexpr float kLineStep = 27.0f;             // one line of small text
constexpr Vector2 kStepButton{56.0f, 48.0f};
constexpr Vector2 kToggleButton{140.0f, 48.0f};
constexpr Vector2 kValueBox{120.0f, 48.0f};
constexpr float kValueX = -150.0f;  // from the panel's right edge, between the − and + buttons

// A row: a caption on the left, the value on the right between − and +
// buttons (or, with no `down`, one button that changes it).
Text& SettingRow(const std::string& name, Transform& panel, float y, const char* key,
                 SettingsScreen& screen, void (SettingsScreen::*down)(),
                 void (SettingsScreen::*up)(), MainMenu& menu) {
    Label(name + "Name", panel, {kTopLeft, {40.0f, y}, {420.0f, 48.0f}}, key).alignment =
        TextAlignment::Left;
    // A toggle's wide button takes the room of both steppers: its value goes left of it.
    const float valueX = down ? kValueX : -40.0f - kToggleButton.x - 12.0f;
    Text& value =
        ValueLabel(name + "Value", panel, {kTopRight, {valueX, y}, kValueBox}, 26, Palette::Sand);
    const auto wire = [&](Button& button, void (SettingsScreen::*change)()) {
        button.onClick.AddListener(&menu, &MainMenu::PlayButtonSound);
        button.onClick.AddListener(&screen, change);
    };
    if (down) {
        wire(MakeButton(name + "Down", panel, {kTopRight, {kValueX - 132.0f, y}, kStepButton},
                        TextKeys::Less),
             down);
    }
    // A toggle has one button, wide enough for its word, where the + would be.
    const Vector2 size = down ? kStepButton : kToggleButton;
    wire(MakeButton(name + "Up", panel, {kTopRight, {-40.0f, y}, size},
                    down ? TextKeys::More : TextKeys::Change),
         up);
    return value;
}

}  // namespace

SettingsScreen& BuildSettingsScreen(Transform& canvas, MainMenu& menu) {
    // The holder stays active to hear option changes; only its screen hides.
    GameObject& holder = FullNode("SettingsScreen", canvas);
    auto& settings = holder.AddComponent<SettingsScreen>();
    GameObject& screen = BuildScreenShell("SettingsPanel", holder.transform(), kPanelSize,
                                          TextKeys::Settings, nullptr);
    Transform& panel = PanelOf(screen);

    float y = -88.0f;
    settings.masterValue = SettingRow("MasterVolume", panel, y, TextKeys::MasterVolume, settings,
                                      &SettingsScreen::MasterDown, &SettingsScreen::MasterUp, menu);
    y -= kRowStep;
    settings.musicValue = SettingRow("MusicVolume", panel, y, TextKeys::MusicVolume, settings,
                                     &SettingsScreen::MusicDown, &SettingsScreen::MusicUp, menu);
    y -= kRowStep;
    settings.effectsValue =
        SettingRow("EffectsVolume", panel, y, TextKeys::EffectsVolume, settings,
                   &SettingsScreen::EffectsDown, &SettingsScreen::EffectsUp, menu);
    y -= kRowStep;
    settings.pauseValue = SettingRow("PauseInBackground", panel, y, TextKeys::PauseInBackground,
                                     settings, nullptr, &SettingsScreen::TogglePause, menu);

    y -= kRowStep + 8.0f;
    Label("ControlsTitle", panel, {kTopLeft, {40.0f, y}, {420.0f, 40.0f}}, TextKeys::Controls,
          LocalizedText::TextSize::Normal, Palette::Sand)
        .alignment = TextAlignment::Left;
    int line = 0;
    for (const InputBindingLine& binding : Input::BindingLines()) {
        y -= kLineStep;
        const std::string row = "Control" + std::to_string(line++);
        Label(row + "Action", panel, {kTopLeft, {40.0f, y}, {260.0f, kLineStep}},
              std::string(binding.action), LocalizedText::TextSize::Small)
            .alignment = TextAlignment::Left;
        Label(row + "Keys", panel, {kTopLeft, {300.0f, y}, {520.0f, kLineStep}},
              std::string(binding.controls), LocalizedText::TextSize::Small)
            .alignment = TextAlignment::Left;
    }

    Button& close = MakeButton("CloseSettingsBtn", panel,
                               {kBottom, {0.0f, 24.0f}, {240.0f, kButtonHeight}}, TextKeys::Close);
    close.onClick.AddListener(&menu, &MainMenu::PlayButtonSound);
    close.onClick.AddListener(&settings, &SettingsScreen::Hide);
    screen.SetActive(false);
    settings.panel = screen;
    return settings;
}

}  // namespace ManagmentPanel
