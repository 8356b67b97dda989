/*
 * Empties the panel by detaching each child, both on request and whenever the selection is
 * dropped.
 */
#include "management_ui/region_details_view.h"

#include "management/region_handler.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"

#include <vector>

void RegionDetailsView::ClearDetails() {
    // Copied first: taking a child out changes the list being walked.
    const std::vector<Transform*> entries = transform().children();
    for (Transform* entry : entries) {
        GameObject& object = entry->gameObject();
        object.SetActive(false);
        entry->SetParent(nullptr, false);
        Destroy(object);
    }
}

// A subclass that overrides Start has to call this one too, or losing the selection no longer
// clears its panel.
void RegionDetailsView::Start() {
    if (RegionHandler::instance) {
        RegionHandler::instance->regionUnSlctdCB.AddListener(this,
                                                             &RegionDetailsView::ClearDetails);
    }
}
