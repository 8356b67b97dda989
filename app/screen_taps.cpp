/*
 * Finds what a player could press and hands its screen position to Input::Tap. TapNamed goes
 * through Tap, while TutorialButton only returns a button and leaves the tap to its caller.
 */
#include "app/screen_taps.h"

#include "frontend/tutorial.h"
#include "frontend/tutorial_step.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace ScreenTaps {

bool Tap(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    // Where it is drawn, through any scale above it (a panel shrunk to fit).
    const auto corners = rect->screenCorners();
    // Corners 0 and 2 serve as opposite ends of a diagonal: (100, 50) and (300, 150) give (200,
    // 100).
    Input::Tap((corners[0] + corners[2]) * 0.5f);
    return true;
}

bool TapNamed(std::string_view name) {
    const GameObject* object = GameObject::Find(name);
    return object && Tap(*object);
}

const Button* TutorialButton(std::vector<Tutorial*>& tutorials) {
    tutorials.clear();
    GameObject::FindObjectsOfType(tutorials);
    for (const Tutorial* tutorial : tutorials) {
        const auto step = static_cast<std::size_t>(tutorial->currStep);
        // currStep can lie outside the list; such a tutorial is passed over and the search goes
        // on.
        if (tutorial->currStep < 0 || step >= tutorial->steps.size()) continue;
        const TutorialStep* shown = tutorial->steps[step].get();
        if (!shown || !shown->gameObject().activeInHierarchy()) continue;
        const Button* button = shown->okBtn.get();
        if (button && button->IsInteractable()) return button;
    }
    return nullptr;
}

}  // namespace ScreenTaps
