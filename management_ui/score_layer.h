#pragma once

#include "management_ui/score_delta_text.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/scene_instance.h"

#include <array>
#include <cstddef>
#include <string>

class GameObject;

// The layer over the map that holds floating gain and loss texts and the
// markers of running hunts, cloned from the templates "ScoreTxt" and
// "WhalingIndicator". Positions are screen pixels (y up). The texts are made
// once, when the layer wakes, and shown again and again: a result never
// clones in the middle of play. When more results float at once than there
// are texts, the oldest gives way to the newest, which matters more. Hunt
// markers are kept the same way; a hunt beyond them gets a clone.
class ScoreLayer : public SceneInstance<ScoreLayer> {
public:
    // Loaded by name when the layer wakes; absent if the template is missing.
    Ref<ScoreDeltaText> templateScore;
    Ref<GameObject> WhlngIndctrTemp;
    // Texts kept for reuse: more than float at once in a busy minute.
    static constexpr std::size_t kScoreTexts = 8;
    // Hunt markers kept for reuse: one for every ocean that may be hunted at once.
    static constexpr std::size_t kHuntMarkers = 8;

    void Awake() override;

    // A text that floats at `position`: a gain is green, rising and Up; a loss
    // red, sinking and Down. `operation` is already localised.
    void CreateScore(Vector3 position, const std::string& operation, const std::string& score,
                     Color color, Vector3 speed, ScoreDeltaText::ScoreDirection dir);
    // CreateScore after `seconds` of play, for a result that would otherwise
    // float behind doors that are closing.
    void CreateScoreAfter(float seconds, Vector3 position, std::string operation, std::string score,
                          Color color, Vector3 speed, ScoreDeltaText::ScoreDirection dir);
    // A hunt marker at `position`, until the caller ends it with
    // EndWhalingIndctor. Absent when the template is missing.
    Ref<GameObject> CreateWhalingIndctor(Vector3 position);
    // Hides a marker this layer made, for the next hunt; destroys any other.
    void EndWhalingIndctor(GameObject& marker);

private:
    std::array<Ref<ScoreDeltaText>, kScoreTexts> scores_;
    std::size_t nextScore_ = 0;  // the oldest shown, or one never shown
    std::array<Ref<GameObject>, kHuntMarkers> markers_;
    Routine ScoreAfter(float seconds, Vector3 position, std::string operation, std::string score,
                       Color color, Vector3 speed, ScoreDeltaText::ScoreDirection dir);
};
