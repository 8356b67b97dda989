#pragma once

#include "management/region_action.h"
#include "management_ui/region_details_view.h"
#include "platform/ref.h"

#include <optional>
#include <vector>

namespace GameView {

class OperationProgressView;

// What the player can buy in the selected region, one "ButtonTemplate" entry
// each: the name on its first child, the price inside its second. A click
// runs the action first and then plays the click sound, so the sound also
// answers an action that refuses for lack of money.
//
// While one of the player's operations runs in the selected land, this panel
// gives way to the progress panel; the two are never shown together.
class MainButtonsView : public RegionDetailsView {
public:
    // Shown in this panel's place while an operation runs.
    Ref<OperationProgressView> progressView;
    // Optional: over the lower buttons' place, on an ocean the rival fishes
    // while no hunt runs there, saying that hunts come and go and how to be ready.
    Ref<GameObject> huntsHint;

    void Start() override;

    void RegionSelected();
    void RegionUnSelected();
    // Nothing means the selected land runs an operation: its progress is shown
    // instead. An ocean with nothing to offer leaves the panel empty.
    void ShowButtons(const std::optional<std::vector<RegionAction>>& actions);
    // The selected land has just started an operation.
    void OperationStarted();
};

}  // namespace GameView
