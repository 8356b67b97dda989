// The settings screen: a page of general settings (the three volumes, pausing
// in the background, the text size) and three pages of controls to rebind.
#include "content/managment_panel_parts.h"
#include "content/ui_kit.h"
#include "frontend/text_keys.h"
#include "management_ui/settings_screen.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <array>
#include <cstddef>
#include <string>

using namespace UiKit;
using GameView::MainMenu;

namespace ManagmentPanel {

namespace {

constexpr Vector2 kPanelSize{900.0f, 700.0f};  // tabs, seven control rows, a message
constexpr float kRowStep = 60.0f;              // a 48 px touch target and a gap
constexpr float kPageTop = -156.0f;            // under the title and the tabs
constexpr Vector2 kBindingButton{230.0f, 48.0f};
constexpr float kKeysX = 360.0f;  // the keyboard column's left edge
// 360 + 230 + 20 puts the gamepad column at 610. Its buttons end at 840, inside the 900 px panel.
constexpr float kPadX = kKeysX + kBindingButton.x + 20.0f;
constexpr Vector2 kStepButton{56.0f, 48.0f};
constexpr Vector2 kToggleButton{140.0f, 48.0f};
constexpr Vector2 kValueBox{120.0f, 48.0f};
// The box is 120 px wide, so it reaches from 150 to 270 px off the right edge. The + button covers
// 40 to 96 and the − button 282 to 338, so a wider box would soon run under the −.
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
    // For a toggle the offset is -40 - 140 - 12 = -192, which leaves 12 px between the value and
    // the wide button.
    Text& value =
        ValueLabel(name + "Value", panel, {kTopRight, {valueX, y}, kValueBox}, 26, Palette::Sand);
    // Listeners are added click first, then the change, the order used throughout this screen.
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
    // The value has no text yet. The caller keeps this reference in a field of the screen, which
    // is how the screen reaches it to write the current setting.
    return value;
}

// The controls of one page, in the order of the control table.
struct ControlPage {
    const char* name;  // of its objects: "SettingsPage<name>", "SettingsTab<name>"
    const char* tab;
    std::array<const char*, 7> rows;  // ids; nullptr past the last
};

constexpr std::array<ControlPage, 3> kControlPages = {{
    {"Ship",
     TextKeys::ShipControls,
     {"SteerUp", "SteerDown", "SteerLeft", "SteerRight", "Dir", "Missile", "SeaPause"}},
    {"Guns",
     TextKeys::GunsAndCamera,
     {"AimUp", "AimDown", "AimLeft", "AimRight", "CameraLeft", "CameraRight", nullptr}},
    {"Menus",
     TextKeys::MenuControls,
     {"MenuUp", "MenuDown", "MenuLeft", "MenuRight", "MenuNext", "Confirm", "Back"}},
}};

// A button whose caption the screen writes: what a control is bound to.
Text& BindingButton(const std::string& name, Transform& page, float x, float y,
                    SettingsScreen& screen, std::size_t line, InputDevice device, MainMenu& menu) {
    // Built from a bare tile because MakeButton wants a text key for its caption, while this
    // caption changes with the binding. The corner radius is therefore set by hand to match the
    // other buttons.
    GameObject& tile = Tile(name, page, {kTopLeft, {x, y}, kBindingButton}, Palette::Door);
    tile.GetComponent<Image>()->cornerRadius = kButtonCornerRadius;
    auto& button = tile.AddComponent<Button>();
    Text& text = ValueLabel(name + "Caption", tile.transform(),
                            {kCenter, {}, kBindingButton - Vector2{12.0f, 0.0f}}, 20);
    button.onClick.AddListener(&menu, &MainMenu::PlayButtonSound);
    // The line and the device are captured by value, since both differ from button to button. The
    // screen is held through a Ref and tested before use, so a tap does nothing once it is gone.
    button.onClick.AddListener([owner = Ref<SettingsScreen>(screen), line, device] {
        if (owner) owner->Listen(line, device);
    });
    return text;
}

// Builds one page under the panel and appends to both screen.controls and screen.pages, so the
// order of the calls decides the numbers that taps pass back to the screen.
void ControlsPage(const ControlPage& page, Transform& panel, SettingsScreen& screen,
                  MainMenu& menu) {
    GameObject& root = FullNode(std::string("SettingsPage") + page.name, panel);
    Transform& at = root.transform();
    Label(root.name() + "Keyboard", at, {kTopLeft, {kKeysX, kPageTop}, {kBindingButton.x, 32.0f}},
          TextKeys::Keyboard, LocalizedText::TextSize::Small, Palette::Sand);
    Label(root.name() + "Gamepad", at, {kTopLeft, {kPadX, kPageTop}, {kBindingButton.x, 32.0f}},
          TextKeys::Gamepad, LocalizedText::TextSize::Small, Palette::Sand);
    // Rows start 40 px lower, under the 32 px column headings, and step by 56 px instead of 60: a
    // 48 px button and an 8 px gap. Seven rows thus run from -196 to -532.
    float y = kPageTop - 40.0f;
    for (const char* id : page.rows) {
        // The first nullptr ends the page, so an id placed after one would never get a row.
        if (!id) break;
        // The row indexes the control table on the next statement, so each id must be one that the
        // table knows.
        const int row = Input::RowOf(id);
        const std::string name = std::string("Control") + id;
        Label(name + "Name", at, {kTopLeft, {40.0f, y}, {kKeysX - 56.0f, 48.0f}},
              std::string(Input::ControlRows()[row].caption))
            .alignment = TextAlignment::Left;
        // Taken before the push below, the size is the index this line is about to get: the first
        // row of the Guns page, after seven Ship rows, gets 7. Both buttons carry it, so exactly
        // one entry must be pushed for each row.
        const std::size_t line = screen.controls.size();
        SettingsScreen::ControlLine control;
        control.row = row;
        control.keys =
            BindingButton(name + "Key", at, kKeysX, y, screen, line, InputDevice::Keyboard, menu);
        control.pad =
            BindingButton(name + "Pad", at, kPadX, y, screen, line, InputDevice::Gamepad, menu);
        screen.controls.push_back(control);
        y -= kRowStep - 4.0f;
    }
    // Each control page has its own copy of this button, all bound to the same ResetControls,
    // which is not told the page.
    Button& reset = MakeButton(root.name() + "Reset", at,
                               {kBottomLeft, {40.0f, 24.0f}, {300.0f, kButtonHeight}},
                               TextKeys::ResetToDefaults, Palette::RustRed);
    reset.onClick.AddListener(&menu, &MainMenu::PlayButtonSound);
    reset.onClick.AddListener(&screen, &SettingsScreen::ResetControls);
    screen.pages.emplace_back(root);
}

}  // namespace

// Builds the panel, its tabs, the general page, the control pages and the shared bottom line,
// filling in the screen's fields on the way. The caller binds the returned screen's Show to the
// settings button.
SettingsScreen& BuildSettingsScreen(Transform& canvas, MainMenu& menu) {
    // The holder stays active to hear option changes; only its screen hides.
    GameObject& holder = FullNode("SettingsScreen", canvas);
    auto& settings = holder.AddComponent<SettingsScreen>();
    // With no body text, the room under the title is free for the tabs. The key table for dialogs
    // looks this screen up as "SettingsPanel", and skips it without a word if the name changes.
    GameObject& screen = BuildScreenShell("SettingsPanel", holder.transform(), kPanelSize,
                                          TextKeys::Settings, nullptr);
    Transform& panel = PanelOf(screen);

    // Only the name and the tab's text are used from this list. The general entry has no control
    // ids because its page is built by hand below.
    const std::array<ControlPage, 4> tabs = {ControlPage{"General", TextKeys::General, {}},
                                             kControlPages[0], kControlPages[1], kControlPages[2]};
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        constexpr float kTabWidth = 196.0f;
        // Four tabs of 196 px with 12 px gaps take 820 px, which leaves 40 px on each side of the
        // panel. A fifth would not fit at this width.
        const float x = 40.0f + float(t) * (kTabWidth + 12.0f);
        Button& tab = MakeButton(std::string("SettingsTab") + tabs[t].name, panel,
                                 {kTopLeft, {x, -84.0f}, {kTabWidth, kButtonHeight}}, tabs[t].tab);
        tab.onClick.AddListener(&menu, &MainMenu::PlayButtonSound);
        // The tab's number must match its page's place in settings.pages, so t is copied into the
        // listener.
        tab.onClick.AddListener([owner = Ref<SettingsScreen>(settings), t] {
            if (owner) owner->ShowPage(t);
        });
    }

    GameObject& general = FullNode("SettingsPageGeneral", panel);
    Transform& page = general.transform();
    // Added before the control pages, so that general is page 0, like its tab.
    settings.pages.emplace_back(general);
    float y = kPageTop - 8.0f;
    settings.masterValue = SettingRow("MasterVolume", page, y, TextKeys::MasterVolume, settings,
                                      &SettingsScreen::MasterDown, &SettingsScreen::MasterUp, menu);
    y -= kRowStep;
    settings.musicValue = SettingRow("MusicVolume", page, y, TextKeys::MusicVolume, settings,
                                     &SettingsScreen::MusicDown, &SettingsScreen::MusicUp, menu);
    y -= kRowStep;
    settings.effectsValue =
        SettingRow("EffectsVolume", page, y, TextKeys::EffectsVolume, settings,
                   &SettingsScreen::EffectsDown, &SettingsScreen::EffectsUp, menu);
    y -= kRowStep;
    settings.textSizeValue =
        SettingRow("TextSize", page, y, TextKeys::TextSize, settings, &SettingsScreen::TextSmaller,
                   &SettingsScreen::TextLarger, menu);
    y -= kRowStep;
    // Passing no down method makes this row a toggle, with a single button that calls TogglePause.
    settings.pauseValue = SettingRow("PauseInBackground", page, y, TextKeys::PauseInBackground,
                                     settings, nullptr, &SettingsScreen::TogglePause, menu);

    for (const ControlPage& controls : kControlPages) ControlsPage(controls, panel, settings, menu);
    // A child of the panel and not of a page, so one message line serves all the control pages. It
    // is built after them and so draws on top.
    Text& message =
        ValueLabel("BindingMessage", panel, {kBottom, {0.0f, 96.0f}, {kPanelSize.x - 80.0f, 44.0f}},
                   20, Palette::Sand);
    settings.bindingMessage = message;

    // Esc and Enter find this button by its name, so renaming it here means changing the dialog
    // table too.
    Button& close =
        MakeButton("CloseSettingsBtn", panel,
                   {kBottomRight, {-40.0f, 24.0f}, {240.0f, kButtonHeight}}, TextKeys::Close);
    close.onClick.AddListener(&menu, &MainMenu::PlayButtonSound);
    close.onClick.AddListener(&settings, &SettingsScreen::Hide);
    screen.SetActive(false);
    settings.panel = screen;
    return settings;
}

}  // namespace ManagmentPanel
