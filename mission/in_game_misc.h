#pragma once

#include "platform/component.h"
#include "platform/missing_wiring.h"
#include "platform/ref.h"

// The mission's pause and leave actions, bound to its buttons. The pause
// screen holds the game's pause as one owner among others (the controls
// tutorial is another), so closing it runs the clock again only when nothing
// else holds it. Leaving goes back to the management map, books nothing, and
// is asked for twice: the pause screen's leave button opens a confirmation,
// whose own button leaves.
//
// "Cancel" (Esc, a pad's Start) pauses; on the pause screen it goes back one
// step (the confirmation, then the pause itself); on the result panel it goes
// back to the map. The controls listen as at sea only while the clock runs and
// no panel is up, so a pad's B on the pause screen goes back and never also
// reverses the ship.
class InGameMisc : public Component {
public:
    Ref<GameObject> PauseScreen;   // the pause panel
    Ref<GameObject> ResultScreen;  // the result panel
    Ref<GameObject> LeaveConfirm;  // "leave the mission?" over the pause panel

    void ShowResults();
    // Without its panel no pause is held: there would be no way to resume.
    void ShowPauseScreen();
    void PauseGame();
    void HidePauseScreen();
    void UnPauseGame();
    // The pause screen's leave button: asks before leaving.
    void AskToLeave();
    void CancelLeave();
    // Runs the clock at 1, every pause let go, and loads the management map.
    void ToMainMenu();

    void Update() override;
    // After every Update, so a panel opened this frame already has the menus' keys.
    void LateUpdate() override;
    // A pause screen destroyed with its scene must not leave the clock stopped.
    void OnDestroy() override;

private:
    bool SetPanel(const Ref<GameObject>& panel, const char* field, bool active);

    MissingWiring missing_;
};
