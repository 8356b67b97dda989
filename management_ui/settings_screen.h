#pragma once

#include "platform/component.h"
#include "platform/options.h"
#include "platform/ref.h"

class GameObject;
class Text;

// The player's own settings, kept between runs: the master, music and effects
// volumes in steps of a tenth, whether the game pauses while its window is in
// the background, and the controls for reference. Every change takes effect
// and is saved at once.
class SettingsScreen : public Component {
public:
    Ref<GameObject> panel;
    Ref<Text> masterValue;
    Ref<Text> musicValue;
    Ref<Text> effectsValue;
    Ref<Text> pauseValue;

    void Show();
    void Hide();
    void MasterDown() { StepVolume(&GameOptions::masterVolume, -1); }
    void MasterUp() { StepVolume(&GameOptions::masterVolume, +1); }
    void MusicDown() { StepVolume(&GameOptions::musicVolume, -1); }
    void MusicUp() { StepVolume(&GameOptions::musicVolume, +1); }
    void EffectsDown() { StepVolume(&GameOptions::effectsVolume, -1); }
    void EffectsUp() { StepVolume(&GameOptions::effectsVolume, +1); }
    void TogglePause();

    void OnEnable() override;
    void OnDisable() override;

private:
    void StepVolume(float GameOptions::*volume, int steps);
    void Refresh();
};
