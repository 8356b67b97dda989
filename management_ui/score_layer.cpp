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
    WhlngIndctrTemp = Resources::Load("WhalingIndicator");
}

void ScoreLayer::CreateScore(Vector3 position, const std::string& operation,
                             const std::string& score, Color color, Vector3 speed,
                             ScoreDeltaText::ScoreDirection dir) {
    if (!templateScore) return;
    GameObject& clone = Instantiate(templateScore->gameObject(), &transform());
    if (auto* text = clone.GetComponent<ScoreDeltaText>()) {
        text->AppearAtPosition(position, operation, score, color, speed, dir);
    }
}

void ScoreLayer::CreateScoreAfter(float seconds, Vector3 position, std::string operation,
                                  std::string score, Color color, Vector3 speed,
                                  ScoreDeltaText::ScoreDirection dir) {
    StartRoutine("DelayedScore", ScoreAfter(seconds, position, std::move(operation),
                                            std::move(score), color, speed, dir));
}

Routine ScoreLayer::ScoreAfter(float seconds, Vector3 position, std::string operation,
                               std::string score, Color color, Vector3 speed,
                               ScoreDeltaText::ScoreDirection dir) {
    co_await Seconds(seconds);
    CreateScore(position, operation, score, color, speed, dir);
}

Ref<GameObject> ScoreLayer::CreateWhalingIndctor(Vector3 position) {
    if (!WhlngIndctrTemp) return {};
    GameObject& clone = Instantiate(*WhlngIndctrTemp, &transform());
    if (auto* rect = clone.GetComponent<RectTransform>()) {
        rect->SetScreenPosition({position.x, position.y});
    } else {
        clone.transform().SetPosition(position);
    }
    return clone;
}
