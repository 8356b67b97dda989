/*
 * Fills the statistics panel from the region selection. Start subscribes to the handler's two
 * callbacks. A selection swaps the hint for the title, names the region and rebuilds the entries
 * through ShowStats, while RegionUnSelected touches only the hint and the title.
 */
#include "management_ui/stats_view.h"

#include "frontend/localization_manager.h"
#include "management/region.h"
#include "management/region_handler.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <string>

namespace GameView {

void StatsView::Start() {
    RegionDetailsView::Start();
    // The subscription is tried only once, so the handler has to exist by the time this runs.
    if (RegionHandler::instance) {
        RegionHandler::instance->regionSlctdCB.AddListener(this, &StatsView::RegionSelected);
        RegionHandler::instance->regionUnSlctdCB.AddListener(this, &StatsView::RegionUnSelected);
    }
}

void StatsView::RegionSelected() {
    // The callback carries no region, so the selection is read back from the handler, and may be
    // null.
    Region* region = RegionHandler::instance ? RegionHandler::instance->SelectedRegion() : nullptr;
    if (!region) return;
    if (nothingSelectedHint) nothingSelectedHint->SetActive(false);
    if (regionTitle) regionTitle->SetActive(true);
    if (regionName) {
        // A region without a text key shows its object name, untranslated.
        regionName->text = region->nameKey.empty() ? region->name()
                                                   : LocalizationManager::Localize(region->nameKey);
        if (LocalizationManager::instance)
            regionName->font = LocalizationManager::instance->GetFont();
    }
    // ShowStats only appends, so the previous region's entries have to go first.
    ClearDetails();
    ShowStats(region->GetStats());
}

// Also raised just before another region takes the selection, which hides
// the hint again in the same frame.
void StatsView::RegionUnSelected() {
    if (nothingSelectedHint) nothingSelectedHint->SetActive(true);
    if (regionTitle) regionTitle->SetActive(false);
}

void StatsView::ShowStats(const std::vector<RegionStat>& stats) {
    for (std::size_t i = 0; i < stats.size(); ++i) {
        // Loaded each time, so the entry is always the template as it stands.
        GameObject* entryTemplate = Resources::Load("StatTemplate");
        if (!entryTemplate) return;  // Load has named the missing template
        GameObject& entry = Instantiate(*entryTemplate, &transform());
        entry.SetName("Stat" + std::to_string(i));
        if (Text* name = entry.GetComponentInChildren<Text>(true)) name->text = stats[i].StatName();
        if (Slider* bar = entry.GetComponentInChildren<Slider>(true)) {
            bar->SetValue(static_cast<float>(stats[i].StatValue()));
        }
    }
}

}  // namespace GameView
