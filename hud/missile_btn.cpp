#include "hud/missile_btn.h"

#include "hud/weapon_readout.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/tags_and_layers.h"
#include "platform/ui.h"

namespace GameView {

void MissileBtn::Awake() { img = GetComponent<Image>(); }

void MissileBtn::Start() {
    GameObject* player = GameObject::FindWithTag(Tags::Player);
    if (!player) return;
    // Only an active launcher counts: below missile level 1 its object is off.
    msl = player->GetComponentInChildren<Brinora::MissileLauncher>();
    if (!msl) return;
    // The launcher's own targeter, read from its object rather than from the
    // launcher, which binds it in its own Start (it may not have run yet).
    if (auto* targeter = msl->GetComponent<Brinora::Targeter>()) {
        targeter->onAcquiredTarget.AddListener(this, &MissileBtn::FoundTarget);
        targeter->onLostTarget.AddListener(this, &MissileBtn::LostTarget);
    }
}

void MissileBtn::OnEnable() {
    // The animation forgets its state while the button is off: a lock held
    // across that is told again.
    if (img && img->color == Color::white()) SetTargetParameter(true);
}

void MissileBtn::FoundTarget(Transform& /*found*/) {
    if (img) img->color = Color::white();
    SetTargetParameter(true);
}

void MissileBtn::LostTarget() {
    if (img) img->color = Color::red();
    SetTargetParameter(false);
}

void MissileBtn::SetTargetParameter(bool locked) {
    if (anim) anim->SetBool(targetID, locked);
}

void MissileBtn::Update() {
    // The launcher's share runs past 1 while it waits loaded; a fill cannot.
    if (msl && img) img->fillAmount = Math::Clamp01(msl->GetFireTimerPerOne());
}

}  // namespace GameView
