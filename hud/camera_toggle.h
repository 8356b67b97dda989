#pragma once

#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/scene_instance.h"

#include <vector>

// Switches the mission between the game view (the player steers, every marker
// shows) and the observer view (a rig the player spins round the ship). Each
// view is a set of scene objects that register themselves; switching shows one
// set and hides the other. The scene starts in the game view; the button on the
// toggle's own object switches.
class CameraToggle : public SceneInstance<CameraToggle> {
public:
    // Registered for the scene's life, in the order they registered; an entry
    // whose object was destroyed is skipped.
    std::vector<Ref<GameObject>> gameCamObjects;
    std::vector<Ref<GameObject>> observerCamObjects;
    bool isIngameCam = false;  // true in the game view

    void Awake() override;

    void ToggleGameCam();
    // The object takes the state of the current view at once.
    void AddgameCamObject(GameObject& obj);
    void AddobserverCamObject(GameObject& obj);
};
