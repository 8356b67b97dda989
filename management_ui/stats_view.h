#pragma once

#include "management/region_stat.h"
#include "management_ui/region_details_view.h"

#include <vector>

namespace GameView {

// The selected region's statistics, one "StatTemplate" entry each: the name in
// its first label, the value on its first bar.
class StatsView : public RegionDetailsView {
public:
    void Start() override;

    void RegionSelected();
    void ShowStats(const std::vector<RegionStat>& stats);
};

}  // namespace GameView
