/*
 * Adds an object to one of the CameraToggle's two sets at start-up, the flag picking which. The
 * lookup happens once, so the toggle's instance must be set before these components start.
 */
#include "hud/cam_activators.h"

#include "hud/camera_toggle.h"
#include "platform/log.h"

namespace CamViews {

void Register(Component& owner, bool gameView) {
    CameraToggle* toggle = CameraToggle::instance.get();
    if (!toggle) {
        Log::Error("\"", owner.name(),
                   "\" finds no CameraToggle.instance: it shows in both views.");
        return;
    }
    if (gameView) {
        toggle->AddgameCamObject(owner.gameObject());
    } else {
        toggle->AddobserverCamObject(owner.gameObject());
    }
}

}  // namespace CamViews

void GameCamActivator::Start() { CamViews::Register(*this, true); }

void ObserverCamActivator::Start() { CamViews::Register(*this, false); }
