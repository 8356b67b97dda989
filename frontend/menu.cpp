/*
 * Keeps one menu object across scene loads and shows one of its two layers at a time, skipping a
 * layer whose reference is unset.
 */
#include "frontend/menu.h"

#include "platform/game_object.h"

void Menu::Awake() {
    if (!PublishIfFirst()) {
        Destroy(gameObject());
        return;
    }
    DontDestroyOnLoad(gameObject());
}

void Menu::LoadScene(const std::string& name) {
    SceneManager::LoadScene(name);
    if (ingameGO) ingameGO->SetActive(true);
    if (MainMenuGO) MainMenuGO->SetActive(false);
}

void Menu::BackToMenu() {
    if (ingameGO) ingameGO->SetActive(false);
    if (MainMenuGO) MainMenuGO->SetActive(true);
}
