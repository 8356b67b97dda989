/*
 * Picks one of the rival's running hunts afresh every frame and shows its ocean and remaining time
 * in the notice. LateUpdate also remembers that ocean, and the button's listener later selects it,
 * so a tap acts on the hunt last drawn.
 */
#include "management_ui/hunt_notice.h"

#include "frontend/localization_manager.h"
#include "frontend/text_keys.h"
#include "management/mngmnt_game_handler.h"
#include "management/ocean.h"
#include "management/region_handler.h"
#include "management/zov.h"
#include "management_ui/duration_text.h"
#include "management_ui/message_body.h"
#include "platform/game_object.h"
#include "platform/ui.h"

#include <cmath>

namespace GameView {

Ocean* HuntNotice::HuntToShow() {
    ZOV* rival = MngmntGameHandler::Rival();
    if (!rival) return nullptr;
    Ocean* best = nullptr;
    for (const Ref<Ocean>& zone : rival->WhalingZones()) {
        Ocean* ocean = zone.get();
        if (!ocean || !ocean->HuntRunning()) continue;
        // Strictly greater, so on a tie the zone registered earlier stays: with 30, 45 and 45
        // seconds left, the second is shown.
        if (!best || ocean->huntSecondsLeft() > best->huntSecondsLeft()) best = ocean;
    }
    return best;
}

void HuntNotice::LateUpdate() {
    Ocean* ocean = HuntToShow();
    // Stored before the early return, so it becomes null once no hunt runs and a late tap does
    // nothing.
    shown_ = ocean;
    if (GameObject* shownNotice = notice.get()) {
        if (shownNotice->activeSelf() != (ocean != nullptr))
            shownNotice->SetActive(ocean != nullptr);
    }
    if (!ocean || !body) return;
    const std::string name =
        ocean->nameKey.empty() ? ocean->name() : LocalizationManager::Localize(ocean->nameKey);
    const std::string time = DurationText(std::ceil(ocean->huntSecondsLeft()));
    const std::string text = MessageBody::FillIn(
        LocalizationManager::Localize(TextKeys::HuntNotice), {{"ocean", name}, {"time", time}});
    // Set only on a change: a new text is laid out again.
    if (body->text != text) body->text = text;
}

void HuntNotice::ShowHuntedOcean() {
    Ocean* ocean = shown_.get();
    if (!ocean || !RegionHandler::instance) return;
    if (RegionHandler::instance->SelectedRegion() != ocean) ocean->SelectRegion();
}

}  // namespace GameView
