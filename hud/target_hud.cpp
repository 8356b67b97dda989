/*
 * Shows a box over whatever the Targeter on the same object has locked. Start subscribes to the
 * targeter before the box is made, so both handlers have to cope with an absent box.
 */
#include "hud/target_hud.h"

#include "hud/ui_pos_indicator.h"
#include "hud/weapon_readout.h"
#include "hud/world_ui.h"

void TargetHUD::Start() {
    auto* targeter = GetComponent<Brinora::Targeter>();
    if (missing_.Check(targeter != nullptr, *this, "Targeter")) {
        targeter->onAcquiredTarget.AddListener(this, &TargetHUD::FoundTarget);
        targeter->onLostTarget.AddListener(this, &TargetHUD::LostTarget);
    }
    if (!missing_.Check(static_cast<bool>(WorldUI::instance), *this, "WorldUI instance")) return;
    hudOB = WorldUI::instance->CreateTargetHUD(transform());
    if (hudOB) hudOB->gameObject().SetActive(false);
}

void TargetHUD::FoundTarget(Transform& found) {
    if (!hudOB) return;
    // The target is set before the box is activated, so it is never shown still aimed at the
    // previous lock.
    hudOB->target = found;
    hudOB->gameObject().SetActive(true);
}

void TargetHUD::LostTarget() {
    if (hudOB) hudOB->gameObject().SetActive(false);
}
