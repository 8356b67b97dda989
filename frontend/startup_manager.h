#pragma once

#include "platform/animation.h"
#include "platform/scene.h"

#include <string>

// The language scene: asks for a language once, then leaves for
// mainSceneName. With a language stored it leaves before the player can act;
// otherwise it shows LangButtons, and once a button has loaded a language it
// plays the "LangDone" animation, whose end (AnimationComplete) lets it go.
class StartupManager : public Component {
public:
    Ref<GameObject> LangButtons;
    std::string mainSceneName;
    Ref<Animator> anim;
    bool animationComplete = false;

    void Start() override;
    void Update() override;
    void AnimationComplete();

private:
    void Leave();

    bool leaving_ = false;
    bool missingReported_ = false;
};
