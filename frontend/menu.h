#pragma once

#include "platform/scene.h"
#include "platform/scene_instance.h"

#include <string>

// A menu shell that outlives scene loads: the first one stays and later ones
// remove themselves, as the localisation manager does. It swaps between its
// main menu and its in-game layer.
class Menu : public SceneInstance<Menu> {
public:
    Ref<GameObject> MainMenuGO;
    Ref<GameObject> ingameGO;

    void Awake() override;
    void LoadScene(const std::string& name);
    void BackToMenu();
};
