#pragma once

#include "frontend/startup_manager.h"
#include "platform/scene.h"

// On the object whose "LangDone" animation ends the language scene: the
// animation's last event ("AnimationComplete") tells the startup manager.
class LanguageAnimation : public Component {
public:
    Ref<StartupManager> startup;

    void Awake() override;
    void AnimationComplete();
};
