/*
 * Passes the end of the language animation on to the startup manager: Awake binds the event by
 * name, and the handler forwards it only when `startup` is set.
 */
#include "frontend/language_animation.h"

#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/log.h"

void LanguageAnimation::Awake() {
    if (auto* anim = GetComponent<Animator>()) {
        anim->BindEvent("AnimationComplete", this, &LanguageAnimation::AnimationComplete);
    }
}

void LanguageAnimation::AnimationComplete() {
    if (!startup) {
        Log::Error("LanguageAnimation \"", name(), "\": startup is not set.");
        return;
    }
    startup->AnimationComplete();
}
