/*
 * Each tap either moves the one selection to another region or clears it, then plays the sound.
 */
#include "management/region_handler.h"

#include "management/map_feedback.h"
#include "management/region.h"

Region* RegionHandler::SelectedRegion() const { return selectedRegion.get(); }

void RegionHandler::RegionSelected(Region& selected) {
    if (Region* previous = selectedRegion.get()) previous->UnSelectRegion();
    if (selectedRegion.get() == &selected) {
        // A second tap on the selected region clears the selection.
        selectedRegion.Reset();
        regionUnSlctdCB.Raise();
    } else {
        // Raised while selectedRegion still holds the old region, or nothing on a first tap.
        regionUnSlctdCB.Raise();
        selectedRegion = &selected;
        regionSlctdCB.Raise();
    }
    MapFeedback::PlayTapSound();
}
