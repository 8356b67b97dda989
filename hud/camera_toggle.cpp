#include "hud/camera_toggle.h"

#include "platform/log.h"
#include "platform/ui.h"

namespace {

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool shown) {
    for (const Ref<GameObject>& object : objects) {
        if (object) object->SetActive(shown);
    }
}

}  // namespace

void CameraToggle::Awake() {
    SceneInstance::Awake();
    isIngameCam = false;
    // Flipping from "observer" makes the scene start in the game view.
    ToggleGameCam();
    if (auto* button = GetComponent<Button>()) {
        button->onClick.AddListener(this, &CameraToggle::ToggleGameCam);
    } else {
        Log::Error("CameraToggle on \"", name(),
                   "\" has no Button on its object: the view cannot be switched by tap.");
    }
}

void CameraToggle::ToggleGameCam() {
    isIngameCam = !isIngameCam;
    // Hide the leaving view before showing the other, so two cameras tagged
    // as the main one are never active together.
    ShowAll(observerCamObjects, !isIngameCam);
    ShowAll(gameCamObjects, isIngameCam);
}

void CameraToggle::AddgameCamObject(GameObject& obj) {
    gameCamObjects.emplace_back(obj);
    obj.SetActive(isIngameCam);
}

void CameraToggle::AddobserverCamObject(GameObject& obj) {
    observerCamObjects.emplace_back(obj);
    obj.SetActive(!isIngameCam);
}
