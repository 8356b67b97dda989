/*
 * Decides when the language scene is left. Start leaves at once if a language is stored, and
 * otherwise shows the buttons. Update then polls the localisation manager until a load attempt has
 * finished, triggers the animation, and leaves once AnimationComplete has set its flag.
 */
#include "frontend/startup_manager.h"

#include "frontend/localization_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/store_keys.h"

void StartupManager::Start() {
    if (Prefs::Current().GetString(StoreKeys::LanguageSet).empty()) {
        if (LangButtons) {
            LangButtons->SetActive(true);
        } else {
            Log::Error("StartupManager \"", name(),
                       "\": LangButtons is not set; no language can be chosen.");
        }
        return;
    }
    // The scene's localisation manager loaded the stored language as it woke.
    Leave();
}

void StartupManager::Update() {
    // Start may already have requested the next scene; later frames must not request it again.
    if (leaving_) return;
    const LocalizationManager* manager = LocalizationManager::instance.get();
    if (!manager) {
        if (!missingReported_) {
            Log::Error("StartupManager \"", name(),
                       "\": LocalizationManager.instance is absent; the language scene waits.");
            // The check repeats every frame until a manager appears, but the error is logged once.
            missingReported_ = true;
        }
        return;
    }
    if (!manager->isReady) return;
    if (anim) {
        anim->SetTrigger("LangDone");
    } else if (!animationComplete) {
        // Without the animation there is nothing to wait for.
        Log::Error("StartupManager \"", name(), "\": anim is not set; leaving without it.");
        // Setting the flag here lets the test below leave in this same frame.
        animationComplete = true;
    }
    if (animationComplete) Leave();
}

void StartupManager::AnimationComplete() { animationComplete = true; }

void StartupManager::Leave() {
    leaving_ = true;
    SceneManager::LoadScene(mainSceneName);
}
