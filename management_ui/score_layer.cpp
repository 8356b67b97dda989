/*
 * Hands out floating texts and hunt markers from two pools that Awake fills with hidden clones.
 * Texts are taken in ring order, even one still floating, because they finish by themselves.
 * Markers are taken only when inactive, since each stays with its caller until EndWhalingIndctor
 * gives it back.
 */
#include "management_ui/score_layer.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"

void ScoreLayer::Awake() {
    SceneInstance::Awake();
    // Load logs a missing template; a template without the text component is
    // an authoring slip worth naming.
    if (GameObject* score = Resources::Load("ScoreTxt")) {
        templateScore = score->GetComponent<ScoreDeltaText>();
        if (!templateScore) Log::Error("The template \"ScoreTxt\" has no ScoreDeltaText.");
    }
    if (templateScore) {
        for (Ref<ScoreDeltaText>& slot : scores_) {
            GameObject& clone = Instantiate(templateScore->gameObject(), &transform());
            clone.SetActive(false);
            slot = clone.GetComponent<ScoreDeltaText>();
            // Makes the text hide itself after fading; destroying itself would leave this slot
            // without a text.
            if (slot) slot->reused = true;
        }
    }
    WhlngIndctrTemp = Resources::Load("WhalingIndicator");
    if (WhlngIndctrTemp) {
        for (Ref<GameObject>& slot : markers_) {
            GameObject& clone = Instantiate(*WhlngIndctrTemp, &transform());
            clone.SetActive(false);
            slot = clone;
        }
    }
}

void ScoreLayer::CreateScore(Vector3 position, const std::string& operation,
                             const std::string& score, Color color, Vector3 speed,
                             ScoreDeltaText::ScoreDirection dir) {
    ScoreDeltaText* text = scores_[nextScore_].get();
    if (!text) return;
    // The index wraps: after slot 7 comes slot 0, so with eight texts the ninth result takes over
    // the first one, whether or not it has faded.
    nextScore_ = (nextScore_ + 1) % scores_.size();
    // Drawn over the texts still floating, as a fresh clone would be.
    text->transform().SetSiblingIndex(transform().childCount() - 1);
    text->gameObject().SetActive(true);
    text->AppearAtPosition(position, operation, score, color, speed, dir);
}

void ScoreLayer::CreateScoreAfter(float seconds, Vector3 position, std::string operation,
                                  std::string score, Color color, Vector3 speed,
                                  ScoreDeltaText::ScoreDirection dir) {
    StartRoutine("DelayedScore", ScoreAfter(seconds, position, std::move(operation),
                                            std::move(score), color, speed, dir));
}

// The strings are taken by value so that the coroutine owns them: references could dangle once it
// resumes after the wait.
Routine ScoreLayer::ScoreAfter(float seconds, Vector3 position, std::string operation,
                               std::string score, Color color, Vector3 speed,
                               ScoreDeltaText::ScoreDirection dir) {
    co_await Seconds(seconds);
    CreateScore(position, operation, score, color, speed, dir);
}

Ref<GameObject> ScoreLayer::CreateWhalingIndctor(Vector3 position) {
    if (!WhlngIndctrTemp) return {};
    GameObject* marker = nullptr;
    for (const Ref<GameObject>& slot : markers_) {
        // The active flag is the only record of a free marker, so hiding one by other means also
        // offers it to the next hunt.
        if (slot && !slot->activeSelf()) {
            marker = slot.get();
            break;
        }
    }
    if (marker) {
        marker->SetActive(true);
    } else {
        // This extra clone is not entered in markers_, which is how EndWhalingIndctor later knows
        // to destroy it rather than hide it.
        marker = &Instantiate(*WhlngIndctrTemp, &transform());
    }
    GameObject& clone = *marker;
    if (auto* rect = clone.GetComponent<RectTransform>()) {
        rect->SetScreenPosition({position.x, position.y});
    } else {
        clone.transform().SetPosition(position);
    }
    return clone;
}

void ScoreLayer::EndWhalingIndctor(GameObject& marker) {
    for (const Ref<GameObject>& slot : markers_) {
        if (slot.get() == &marker) {
            marker.SetActive(false);
            return;
        }
    }
    Destroy(marker);
}
