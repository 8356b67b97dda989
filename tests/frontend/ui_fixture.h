#pragma once

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

// Small screen-space layouts for tutorial tests, pressed through real pointer events.
namespace ui_fixture {

// A canvas covering the screen.
inline Transform& MakeCanvas() {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    return canvas.transform();
}

// A plain panel under `parent`, covering it, with nothing that catches a press.
inline GameObject& MakePanel(const char* name, Transform& parent, bool active = true) {
    GameObject& panel = GameObject::Create(name);
    panel.transform().SetParent(&parent, false);
    panel.AddComponent<RectTransform>().Stretch();
    panel.SetActive(active);
    return panel;
}

// A 96 x 48 px button placed `position` pixels from its parent's bottom-left
// corner; keep buttons of one test 200 px apart so they never overlap.
inline Button& MakeButton(const char* name, Transform& parent, Vector2 position) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    object.AddComponent<RectTransform>().Place({0.0f, 0.0f}, position, {96.0f, 48.0f});
    object.AddComponent<Image>();
    return object.AddComponent<Button>();
}

// Taps the middle of `button` as a player would; the press arrives next frame.
inline void Tap(const Button& button) {
    Input::Tap(button.GetComponent<RectTransform>()->rect().center());
}

inline void Click(TestEngine& engine, const Button& button) {
    Tap(button);
    engine.Frames();
}

}  // namespace ui_fixture
