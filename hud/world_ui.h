#pragma once

#include "platform/missing_wiring.h"
#include "platform/scene_instance.h"

class GameObject;
class Transform;
class UIPosIndicator;

// The mission's marker layer: the factory and the parent of every screen marker
// that follows an object of the 3D scene (whale and whaler pointers, health
// bars, the lock box). Each operation clones its named template under this
// object and aims it at `target` before the marker's own set-up runs. Whales,
// whalers and vessels reach it through `instance`, which may be absent: they
// then go without a marker. Before its first frame it joins the game view's
// objects, so every marker hides in the observer view.
class WorldUI : public SceneInstance<WorldUI> {
public:
    // The templates the markers are cloned from.
    static constexpr const char* kWhaleIndicator = "WhaleIndicator";
    static constexpr const char* kShipIndicator = "ShipIndicator";
    static constexpr const char* kHealthIndicator = "HlthInd";
    static constexpr const char* kWhaleHealth = "WhaleHlth";
    static constexpr const char* kTargetBox = "TargetBox";

    // "WhaleIndicator": blinks while the whale is hurt, gone when it dies.
    void CreateWhalePointer(Transform& target);
    // "ShipIndicator": held at the screen edge while the ship is off screen.
    void CreateShipPointer(Transform& target);
    // "HlthInd": a bar over an object that carries a Health. Null when the
    // template or the target's Health is missing.
    GameObject* CreateHelthIndicator(Transform& target);
    // "WhaleHlth": the bar over a hurt whale; the whale destroys it when healed.
    GameObject* CreateWhaleHealth(Transform& target);
    // "TargetBox": the box round a targeter's lock.
    UIPosIndicator* CreateTargetHUD(Transform& target);

    void Start() override;

private:
    // A clone of `templateName` under this object and its marker of type
    // Marker, or nullptr (with one error) when either is missing.
    template <class Marker>
    Marker* Clone(const char* templateName);
    GameObject* CreateBar(const char* templateName, Transform& target);

    MissingWiring missing_;
};
