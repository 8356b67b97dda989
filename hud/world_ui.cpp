/*
 * Builds screen markers from named templates. The Create methods get a typed marker from Clone,
 * directly or through CreateBar, and then call its Init with the object to follow. Clone returns
 * null when the template or its marker component is missing, so each result is tested before Init.
 */
#include "hud/world_ui.h"

#include "hud/camera_toggle.h"
#include "hud/mission_readout.h"
#include "hud/ui_pos_indicator.h"
#include "hud/ui_whale.h"
#include "hud/whale_hlth_ui.h"
#include "platform/scene.h"

void WorldUI::Start() {
    // Registering this one object is enough for the markers, since they are cloned as its
    // children.
    if (missing_.Check(static_cast<bool>(CameraToggle::instance), *this, "CameraToggle instance"))
        CameraToggle::instance->AddgameCamObject(gameObject());
}

template <class Marker>
Marker* WorldUI::Clone(const char* templateName) {
    const GameObject* original = Resources::Load(templateName);
    if (!missing_.Check(original != nullptr, *this, templateName)) return nullptr;
    GameObject& clone = Instantiate(*original, &transform());
    auto* marker = clone.GetComponent<Marker>();
    if (!missing_.Check(marker != nullptr, *this, templateName)) {
        // The clone is already in the scene by now, so it is removed rather than left with no
        // marker to drive it.
        Destroy(clone);
        return nullptr;
    }
    return marker;
}

void WorldUI::CreateWhalePointer(Transform& target) {
    // The Health may be null here; the pointer then follows its target but does not blink.
    if (auto* pointer = Clone<UIWhale>(kWhaleIndicator))
        pointer->Init(target, true, target.GetComponent<Health>());
}

void WorldUI::CreateShipPointer(Transform& target) {
    if (auto* pointer = Clone<UIPosIndicator>(kShipIndicator)) pointer->Init(target, true);
}

GameObject* WorldUI::CreateBar(const char* templateName, Transform& target) {
    // Checked before cloning, so a target without a Health leaves no unused bar behind.
    auto* health = target.GetComponent<Health>();
    if (!missing_.Check(health != nullptr, *this, "Health on a health bar's target"))
        return nullptr;
    auto* bar = Clone<WhaleHlthUI>(templateName);
    if (!bar) return nullptr;
    bar->Init(target, false, health);
    return &bar->gameObject();
}

GameObject* WorldUI::CreateHelthIndicator(Transform& target) {
    return CreateBar(kHealthIndicator, target);
}

GameObject* WorldUI::CreateWhaleHealth(Transform& target) {
    return CreateBar(kWhaleHealth, target);
}

UIPosIndicator* WorldUI::CreateTargetHUD(Transform& target) {
    auto* box = Clone<UIPosIndicator>(kTargetBox);
    if (box) box->Init(target, true);
    return box;
}
