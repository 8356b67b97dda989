#pragma once

#include "platform/component.h"
#include "platform/ref.h"

class Animator;
class Image;
class Transform;
namespace Brinora {
class MissileLauncher;
}

namespace GameView {

// The missile button's face: a filled image that fills as the player's missile
// launcher reloads, white while the launcher's targeter holds a lock and red
// without one, and the button's animation told the same through its bool
// "target". Without a launcher (missile level 0) the button stays as authored.
class MissileBtn : public Component {
public:
    static constexpr const char* kTargetParameter = "target";

    Ref<Image> img;      // its own image, bound on waking
    Ref<Animator> anim;  // the button's animation; may be absent
    Ref<Brinora::MissileLauncher> msl;
    // The animation's key for the lock: this animator keys parameters by name.
    const char* targetID = kTargetParameter;

    void FoundTarget(Transform& found);
    void LostTarget();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void SetTargetParameter(bool locked);
};

}  // namespace GameView
