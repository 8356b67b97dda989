#pragma once

#include "platform/component.h"
#include "platform/input.h"
#include "platform/options.h"
#include "platform/ref.h"

#include <cstddef>
#include <vector>

class GameObject;
class Text;

// The player's own settings, kept between runs: the master, music and effects
// volumes in steps of a tenth, whether the game pauses while its window is in
// the background, the text size, and the bindings of every control. Its pages
// are chosen by tabs; every change takes effect and is saved at once.
//
// Choosing a control's key or pad button waits for the next one pressed, and
// the message line says what the wait is for, then what was bound, and which
// control gave the input up when another one had it.
class SettingsScreen : public Component {
public:
    // One rebindable control: its row of Input::ControlRows and the two texts
    // that show what drives it.
    struct ControlLine {
        int row = -1;
        Ref<Text> keys;
        Ref<Text> pad;
    };

    Ref<GameObject> panel;
    Ref<Text> masterValue;
    Ref<Text> musicValue;
    Ref<Text> effectsValue;
    Ref<Text> pauseValue;
    Ref<Text> textSizeValue;
    // The pages in the order of their tabs; the first shows when the screen opens.
    std::vector<Ref<GameObject>> pages;
    std::vector<ControlLine> controls;
    Ref<Text> bindingMessage;

    void Show();
    void Hide();
    void ShowPage(std::size_t index);
    void MasterDown() { StepVolume(&GameOptions::masterVolume, -1); }
    void MasterUp() { StepVolume(&GameOptions::masterVolume, +1); }
    void MusicDown() { StepVolume(&GameOptions::musicVolume, -1); }
    void MusicUp() { StepVolume(&GameOptions::musicVolume, +1); }
    void EffectsDown() { StepVolume(&GameOptions::effectsVolume, -1); }
    void EffectsUp() { StepVolume(&GameOptions::effectsVolume, +1); }
    void TogglePause();
    void TextSmaller() { StepTextSize(-1); }
    void TextLarger() { StepTextSize(+1); }
    // Waits for the next key (or pad input) to bind the control of `line`.
    void Listen(std::size_t line, InputDevice device);
    void ResetControls();

    void OnEnable() override;
    void OnDisable() override;
    // Follows a wait for a binding, which ends as the player presses.
    void Update() override;

private:
    void StepVolume(float GameOptions::*volume, int steps);
    void StepTextSize(int steps);
    void Refresh();
    void RefreshControls();
    void SayOutcome();

    int waitingRow_ = -1;  // the row whose wait the message shows, or -1
};
