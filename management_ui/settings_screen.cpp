/*
 * Turns button presses into changed options or bindings and writes the result back into the
 * labels. Option changes go through Options::Set, whose changed event calls Refresh while the
 * screen is enabled; binding changes are redrawn by direct calls to RefreshControls. Listen begins
 * a wait for a binding and Update notices its end, with waitingRow_ carrying the row between them.
 */
#include "management_ui/settings_screen.h"

#include "frontend/control_names.h"
#include "frontend/localization_manager.h"
#include "frontend/text_fill.h"
#include "frontend/text_keys.h"
#include "platform/game_object.h"
#include "platform/options.h"
#include "platform/ui.h"

#include <cmath>
#include <string>

namespace {

constexpr float kVolumeStep = 0.1f;
constexpr float kTextSizeStep = 0.25f;

// Rounded rather than cut: a tenth such as 0.7 is not exact in binary, and a product just under 70
// would otherwise show as 69%.
std::string Percent(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

// Empty for a row out of range, so SayOutcome can pass a negative takenFrom when no control lost
// its input.
std::string Caption(int row) {
    const auto rows = Input::ControlRows();
    if (row < 0 || row >= int(rows.size())) return {};
    return LocalizationManager::Localize(rows[row].caption);
}

}  // namespace

void SettingsScreen::Show() {
    // The listener is attached only while the component is enabled, so the labels are filled again
    // here to catch earlier changes.
    Refresh();
    ShowPage(0);
    if (bindingMessage) bindingMessage->text.clear();
    if (panel) panel->SetActive(true);
}

void SettingsScreen::Hide() {
    Input::StopListening();
    // Forgotten together with the wait, or the next Update would report an outcome for it.
    waitingRow_ = -1;
    if (panel) panel->SetActive(false);
}

void SettingsScreen::ShowPage(std::size_t index) {
    Input::StopListening();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // An index past the last page hides them all.
        if (pages[i]) pages[i]->SetActive(i == index);
    }
}

// The member pointer lets one routine serve all three volumes. From 0.7, one step down is 7 - 1 =
// 6 steps, stored as 0.6; the other options keep their values because the whole struct is copied
// and set.
void SettingsScreen::StepVolume(float GameOptions::*volume, int steps) {
    GameOptions options = Options::Current();
    // Rounded to whole steps, so ten taps down always reach silence exactly.
    const float stepped = std::round(options.*volume / kVolumeStep) + static_cast<float>(steps);
    options.*volume = stepped * kVolumeStep;
    Options::Set(options);  // a change raises Options::changed, which refreshes the texts
}

void SettingsScreen::StepTextSize(int steps) {
    GameOptions options = Options::Current();
    // A size between steps snaps to the grid first: 1.1 is 4.4 quarters, rounded to 4, so one step
    // up gives 1.25, shown as 125%.
    const float stepped = std::round(options.uiScale / kTextSizeStep) + static_cast<float>(steps);
    options.uiScale = stepped * kTextSizeStep;
    Options::Set(options);
}

void SettingsScreen::TogglePause() {
    GameOptions options = Options::Current();
    options.pauseOnFocusLoss = !options.pauseOnFocusLoss;
    Options::Set(options);
}

void SettingsScreen::Listen(std::size_t line, InputDevice device) {
    if (line >= controls.size()) return;
    Input::ListenForBinding(controls[line].row, device);
    // Read back rather than assumed: a negative row means no wait began, and the message stays as
    // it was.
    waitingRow_ = Input::listeningRow();
    if (!bindingMessage || waitingRow_ < 0) return;
    const char* key =
        device == InputDevice::Keyboard ? TextKeys::BindWaitKey : TextKeys::BindWaitPad;
    bindingMessage->text =
        TextFill::Filled(LocalizationManager::Localize(key), {{"control", Caption(waitingRow_)}});
}

void SettingsScreen::ResetControls() {
    Input::ResetBindings();
    // With no row waited for, Update returns early and leaves the reset message standing.
    waitingRow_ = -1;
    RefreshControls();
    if (bindingMessage) bindingMessage->text = LocalizationManager::Localize(TextKeys::BindReset);
}

void SettingsScreen::Update() {
    if (waitingRow_ < 0 || Input::listeningRow() == waitingRow_) return;
    SayOutcome();
    // Follows SayOutcome, which still compares the outcome with the old row.
    waitingRow_ = Input::listeningRow();
    RefreshControls();
}

void SettingsScreen::SayOutcome() {
    if (!bindingMessage) return;
    const RebindOutcome& outcome = Input::lastRebind();
    // An outcome for another row belongs to a different wait, so this one ended with nothing
    // bound.
    if (outcome.row != waitingRow_ || !outcome.bound) {
        bindingMessage->text = LocalizationManager::Localize(TextKeys::BindCancelled);
        return;
    }
    const std::string control = Caption(outcome.row);
    const std::string input = ControlNames::InputName(outcome.source);
    const char* key = TextKeys::BindDone;
    // A row in takenFrom had the input before. If it received an input in return the two were
    // swapped; an empty handedOver means it simply lost its own.
    if (outcome.takenFrom >= 0)
        key = outcome.handedOver.empty() ? TextKeys::BindTaken : TextKeys::BindSwapped;
    const std::string other = Caption(outcome.takenFrom);
    const std::string handed = ControlNames::InputName(outcome.handedOver);
    bindingMessage->text = TextFill::Filled(
        LocalizationManager::Localize(key),
        {{"control", control}, {"input", input}, {"other", other}, {"old", handed}});
}

void SettingsScreen::OnEnable() { Options::changed.AddListener(this, &SettingsScreen::Refresh); }

void SettingsScreen::OnDisable() {
    Options::changed.RemoveListener(this, &SettingsScreen::Refresh);
}

void SettingsScreen::Refresh() {
    const GameOptions& options = Options::Current();
    if (masterValue) masterValue->text = Percent(options.masterVolume);
    if (musicValue) musicValue->text = Percent(options.musicVolume);
    if (effectsValue) effectsValue->text = Percent(options.effectsVolume);
    if (textSizeValue) textSizeValue->text = Percent(options.uiScale);
    if (pauseValue) {
        pauseValue->text =
            LocalizationManager::Localize(options.pauseOnFocusLoss ? TextKeys::On : TextKeys::Off);
    }
    RefreshControls();
}

void SettingsScreen::RefreshControls() {
    for (const ControlLine& line : controls) {
        if (line.keys) line.keys->text = ControlNames::BoundText(line.row, InputDevice::Keyboard);
        if (line.pad) line.pad->text = ControlNames::BoundText(line.row, InputDevice::Gamepad);
    }
}
