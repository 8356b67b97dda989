#pragma once

#include "management/region_stat.h"
#include "management_ui/region_details_view.h"
#include "platform/ui.h"

#include <vector>

namespace GameView {

// The selected region's statistics, one "StatTemplate" entry each: the name in
// its first label, the value on its first bar.
class StatsView : public RegionDetailsView {
public:
    // Shown in the panel's place while no region is selected, so the column
    // never stands blank; may be absent.
    Ref<GameObject> nothingSelectedHint;
    // The selected region's name over its statistics, hidden while none is selected.
    Ref<GameObject> regionTitle;
    Ref<Text> regionName;

    void Start() override;

    void RegionSelected();
    void RegionUnSelected();
    void ShowStats(const std::vector<RegionStat>& stats);
};

}  // namespace GameView
