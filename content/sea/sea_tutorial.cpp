#include "content/sea/sea_tutorial.h"

#include "content/gameplay_tutorial_steps.h"
#include "content/ui_kit.h"
#include "frontend/gameplay_tutorial.h"
#include "frontend/text_keys.h"
#include "frontend/tutorial.h"
#include "frontend/tutorial_step.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "progress/store_keys.h"

#include <iterator>
#include <string>

using namespace UiKit;

namespace {

// Along the top edge, between the pause and the camera buttons: the ship sits
// in the middle of the screen and the missile button and the sticks along the
// bottom, so the steps that talk about them leave them in view. The mission
// stands still while a step is up, so the out-of-area warning that shares
// the top edge never shows with it.
constexpr Vector2 kStepSize{760.0f, 170.0f};
constexpr Placement kStepAt{kTop, {0.0f, -12.0f}, kStepSize};

}  // namespace

void BuildSeaTutorial(Transform& canvas) {
    // The root draws nothing: only the current step covers the sea.
    GameObject& root = FullNode("GameplayTutorial", canvas);
    auto& tutorial = root.AddComponent<Tutorial>();
    tutorial.tutorialName = StoreKeys::GameplayTutorialDone;
    const std::size_t count = std::size(kGameplayTutorialSteps);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string id = "GameplayTutorialStep" + std::to_string(i + 1);
        GameObject& step = Panel(id, root.transform(), kStepAt, Palette::Panel);
        Label(id + "Text", step.transform(), {kTop, {0.0f, -12.0f}, {kStepSize.x - 40.0f, 92.0f}},
              kGameplayTutorialSteps[i]);
        const bool last = i + 1 == count;
        Button& ok = MakeButton(
            id + "Ok", step.transform(), {kBottomRight, {-20.0f, 16.0f}, {180.0f, kButtonHeight}},
            last ? TextKeys::Done : TextKeys::Next, last ? Palette::Gain : Palette::Teal);
        auto& stepLogic = step.AddComponent<TutorialStep>();
        stepLogic.okBtn = ok;
        tutorial.steps.push_back(stepLogic);
        step.SetActive(false);
    }
    root.AddComponent<GameplayTutorial>().tutorial = tutorial;
}
