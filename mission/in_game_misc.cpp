/*
 * Opens and closes the mission's panels and ties the pause to them, with this object as the owner
 * of its hold. Update takes Cancel back from the topmost panel, and LateUpdate then derives the
 * input context from what is left open.
 */
#include "mission/in_game_misc.h"

#include "frontend/game_pause.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/scene.h"

namespace {

// The management map's scene, spelled as the build names it.
constexpr const char* kManagementScene = "ManagmentPanel";

}  // namespace

void InGameMisc::ShowResults() { SetPanel(ResultScreen, "ResultScreen", true); }

void InGameMisc::ShowPauseScreen() {
    if (SetPanel(PauseScreen, "PauseScreen", true)) PauseGame();
}

void InGameMisc::PauseGame() { GamePause::Hold(this); }

void InGameMisc::HidePauseScreen() {
    // Closed along with its parent screen, so the next pause does not open with the old question
    // still showing.
    if (LeaveConfirm) LeaveConfirm->SetActive(false);
    SetPanel(PauseScreen, "PauseScreen", false);
    UnPauseGame();
}

void InGameMisc::UnPauseGame() { GamePause::Release(this); }

void InGameMisc::AskToLeave() { SetPanel(LeaveConfirm, "LeaveConfirm", true); }

void InGameMisc::CancelLeave() { SetPanel(LeaveConfirm, "LeaveConfirm", false); }

void InGameMisc::ToMainMenu() {
    // The map must not open frozen, whoever held the pause here.
    GamePause::ReleaseAll();
    SceneManager::LoadScene(kManagementScene);
}

void InGameMisc::Update() {
    if (!Input::GetButtonDown(InputNames::Cancel)) return;
    // The result panel is asked first, so Cancel there leaves whatever else is open. The
    // confirmation is tested with activeInHierarchy, since under a hidden parent its own flag can
    // stay set.
    if (ResultScreen && ResultScreen->activeSelf()) {
        ToMainMenu();
    } else if (LeaveConfirm && LeaveConfirm->activeInHierarchy()) {
        CancelLeave();
    } else if (PauseScreen && PauseScreen->activeSelf()) {
        HidePauseScreen();
    } else {
        ShowPauseScreen();
    }
}

void InGameMisc::LateUpdate() {
    const bool panelUp = ResultScreen && ResultScreen->activeSelf();
    Input::SetContext(panelUp || GamePause::IsHeld() ? InputContext::Menu : InputContext::Sea);
}

void InGameMisc::OnDestroy() {
    GamePause::Release(this);
    // LateUpdate no longer runs for this object, so the sea context could otherwise outlast the
    // mission.
    Input::SetContext(InputContext::Menu);
}

bool InGameMisc::SetPanel(const Ref<GameObject>& panel, const char* field, bool active) {
    if (!missing_.Check(static_cast<bool>(panel), *this, field)) return false;
    panel->SetActive(active);
    return true;
}
