#include "frontend/gameplay_tutorial.h"

#include "frontend/game_pause.h"
#include "frontend/tutorial.h"
#include "platform/log.h"
#include "platform/prefs.h"

void GameplayTutorial::Awake() {
    const Tutorial* pending = tutorial.get();
    if (!pending) {
        Log::Warning("GameplayTutorial on \"", name(), "\" has no tutorial.");
        return;
    }
    if (Prefs::Current().HasKey(pending->tutorialName)) return;
    GamePause::Hold(this);
    paused_ = true;
}

void GameplayTutorial::Start() {
    Tutorial* pending = tutorial.get();
    if (!paused_ || !pending) return;
    // Subscribed before the first step: a tutorial without steps ends inside
    // NextStep, and the mission must not stay paused.
    pending->onTutorialEnd.AddListener(this, &GameplayTutorial::TutorialEnded);
    pending->NextStep();
}

void GameplayTutorial::TutorialEnded() {
    // The pause screen may hold the clock too; then it stays stopped.
    GamePause::Release(this);
    paused_ = false;
}

void GameplayTutorial::OnDestroy() {
    // Leaving the mission half-way through the tutorial must not carry the
    // pause into the next scene.
    if (paused_) TutorialEnded();
}
