/*
 * Keeps a region's presence and ban flags in step with the store and its markers, and its tint in
 * step with the selection. StartRegion restores the flags through the same Init and Ban methods
 * that EstablishZOV, DemolishZOV and BuyAsset call after storing a change. Those methods write
 * nothing to the store, so restoring leaves it as it was.
 */
#include "management/region.h"

#include "management/region_handler.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "progress/global_functions.h"

void Region::StartRegion() {
    if (auto* button = GetComponent<Button>())
        button->onClick.AddListener(this, &Region::SelectRegion);
    if (image) image->color = regionColor;
    CreateAssetAction();
    const int index = regionIndex();
    if (GlobalFunctions::IsZOVPresent(index)) InitZOVPresence();
    if (GlobalFunctions::IsZOVDemolished(index)) BanZOV();
    if (GlobalFunctions::IsOvelaPresent(index)) InitOvelaPresence();
}

void Region::EstablishZOV() {
    GlobalFunctions::EstablishZOV(regionIndex());
    InitZOVPresence();
}

void Region::DemolishZOV() {
    GlobalFunctions::DemolishZOV(regionIndex());
    BanZOV();
}

void Region::BuyAsset() {
    GlobalFunctions::EstablishOvela(regionIndex());
    InitOvelaPresence();
    // Raised after the flag is set, so a panel that asks GetOptions again gets the actions of an
    // owned region.
    if (RegionHandler::instance) RegionHandler::instance->regionSlctdCB.Raise();
}

void Region::SelectRegion() {
    if (!RegionHandler::instance) return;
    if (image) {
        const Color selected = RegionHandler::instance->selectedColor;
        // Goes 40% of the way to the selection colour: 0.5 towards 1.0 gives 0.7. Starting from
        // regionColor keeps repeated selections from adding up.
        const auto blend = [](float from, float to) { return from + (to - from) * 0.4f; };
        image->color = {blend(regionColor.r, selected.r), blend(regionColor.g, selected.g),
                        blend(regionColor.b, selected.b), blend(regionColor.a, selected.a)};
    }
    RegionHandler::instance->RegionSelected(*this);
    Log::Debug("Region ", name(), " selected");
}

void Region::UnSelectRegion() {
    if (image) image->color = regionColor;
    Log::Debug("Region ", name(), " unselected");
}

void Region::InitOvelaPresence() {
    ovelaPresence = true;
    if (OvelaPresenceInd) OvelaPresenceInd->SetActive(true);
}

void Region::InitZOVPresence() {
    ZOVPresence = true;
    if (ZOVPresenceInd) ZOVPresenceInd->SetActive(true);
}

void Region::BanZOV() {
    ZOVDemolished = true;
    // GetChild(0) needs a child, so a marker without one keeps its colour; the flag and the stamp
    // still change.
    if (ZOVPresenceInd && ZOVPresenceInd->transform().childCount() > 0) {
        // Found even while the marker is hidden, so a later presence shows it black already.
        if (auto* mark =
                ZOVPresenceInd->transform().GetChild(0)->gameObject().GetComponent<Image>()) {
            mark->color = BannedColor;
        }
    }
    if (BannedStamp) BannedStamp->SetActive(true);
    Log::Debug("The rival is banned from ", name());
}
