// The two tutorials the management map holds: the map's own ("Tutorial1") and
// the mission controls', which the map replays on request.
#include "content/managment_panel_parts.h"
#include "content/ui_kit.h"
#include "frontend/text_keys.h"
#include "frontend/tutorial.h"
#include "frontend/tutorial_step.h"
#include "progress/store_keys.h"

#include <span>
#include <string>

using namespace UiKit;

namespace ManagmentPanel {

namespace {

// The map's tutorial goes in the order the player meets things: the goal,
// a land, an ambassador, operations, the rival, and the call to sea.
constexpr const char* kManagementSteps[] = {
    TextKeys::Tut1Goal,      TextKeys::Tut1Select, TextKeys::Tut1Ambassador,
    TextKeys::Tut1Operation, TextKeys::Tut1Rival,  TextKeys::Tut1Protect,
};
// The mission's controls, in the order a player needs them at sea.
constexpr const char* kGameplaySteps[] = {
    TextKeys::TutPlayMove, TextKeys::TutPlayAim, TextKeys::TutPlayMissile,
    TextKeys::TutPlayHeal, TextKeys::TutPlayWin,
};

// Along the map's bottom edge, where it hides the least of the map and none
// of the column beside it that the steps talk about.
constexpr Vector2 kStepSize{860.0f, 180.0f};
constexpr Placement kStepAt{kBottomLeft, {18.0f, 24.0f}, kStepSize};

Tutorial& BuildTutorial(const char* name, const char* tutorialName,
                        std::span<const char* const> texts, Transform& canvas,
                        GameView::MainMenu& menu) {
    // The tutorial's root draws nothing: only its current step covers the map.
    GameObject& root = FullNode(name, canvas);
    auto& tutorial = root.AddComponent<Tutorial>();
    tutorial.tutorialName = tutorialName;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string id = std::string(name) + "Step" + std::to_string(i + 1);
        GameObject& step = Panel(id, root.transform(), kStepAt, Palette::Panel);
        Label(id + "Text", step.transform(), {kTop, {0.0f, -16.0f}, {kStepSize.x - 40.0f, 96.0f}},
              texts[i]);
        const bool last = i + 1 == texts.size();
        Button& ok = MakeButton(
            id + "Ok", step.transform(), {kBottomRight, {-20.0f, 16.0f}, {180.0f, kButtonHeight}},
            last ? TextKeys::Done : TextKeys::Next, last ? Palette::Gain : Palette::Teal);
        ok.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
        auto& stepLogic = step.AddComponent<TutorialStep>();
        stepLogic.okBtn = ok;
        tutorial.steps.push_back(stepLogic);
        step.SetActive(false);
    }
    return tutorial;
}

}  // namespace

void BuildTutorials(Transform& canvas, GameView::MainMenu& menu) {
    menu.ManagementTutorial = BuildTutorial("ManagementTutorial", StoreKeys::ManagementTutorialDone,
                                            kManagementSteps, canvas, menu);
    // Named like the mission's own copy, so watching it here also counts there.
    menu.GameplayTutorial = BuildTutorial("GameplayTutorial", StoreKeys::GameplayTutorialDone,
                                          kGameplaySteps, canvas, menu);
}

}  // namespace ManagmentPanel
