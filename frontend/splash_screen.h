#pragma once

#include "platform/audio.h"
#include "platform/scene.h"

#include <string>
#include <vector>

// The first scene of a launch: its animation calls PlaySound at its beats and
// LoadScene at its end, both as animation events of the Animator on the same
// object ("PlaySound" with the sound's index, "LoadScene").
class SplashScreen : public Component {
public:
    struct TimedSound {
        ClipHandle audio;
        float playTime = 0.0f;  // seconds the clip is to last; 0 or less plays it as it is
    };

    std::vector<TimedSound> sounds;
    Ref<AudioSource> mySrc;
    // Loaded after the splash; when the build lacks it, the scene after this one.
    std::string nextSceneName;

    void Awake() override;

    // Plays sounds[ind] stretched or squeezed to last its playTime.
    void PlaySound(int ind);
    void LoadScene();
};
