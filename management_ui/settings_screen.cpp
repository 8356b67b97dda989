/*
 * Lets the player change the volumes and the pause option, and shows their current values. A
 * change copies the current options, edits the copy and hands it to Options::Set. The texts are
 * not written there: Refresh rewrites them all when Options::changed is raised, and when Show
 * opens the panel.
 */
#include "management_ui/settings_screen.h"

#include "frontend/localization_manager.h"
#include "frontend/text_keys.h"
#include "platform/game_object.h"
#include "platform/options.h"

#include <cmath>
#include <string>

namespace {

constexpr float kVolumeStep = 0.1f;

// Rounded rather than cut off, so a volume stored a hair under its tenth still shows the right
// number.
std::string Percent(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

}  // namespace

void SettingsScreen::Show() {
    Refresh();
    if (panel) panel->SetActive(true);
}

void SettingsScreen::Hide() {
    if (panel) panel->SetActive(false);
}

void SettingsScreen::StepVolume(float GameOptions::*volume, int steps) {
    GameOptions options = Options::Current();
    // Rounded to whole steps, so ten taps down always reach silence exactly.
    const float stepped = std::round(options.*volume / kVolumeStep) + static_cast<float>(steps);
    // From 0.7, one step down gives 7 - 1 = 6 steps, stored as 0.6.
    options.*volume = stepped * kVolumeStep;
    Options::Set(options);  // a change raises Options::changed, which refreshes the texts
}

void SettingsScreen::TogglePause() {
    GameOptions options = Options::Current();
    options.pauseOnFocusLoss = !options.pauseOnFocusLoss;
    Options::Set(options);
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
    if (pauseValue) {
        pauseValue->text =
            LocalizationManager::Localize(options.pauseOnFocusLoss ? TextKeys::On : TextKeys::Off);
    }
}
