/*
 * Keeps one set of tuning data in a function-local static, replaced only when a load adds no
 * problem.
 */
#include "content/content_data.h"

#include "content/region_rows.h"
#include "content/sea/ocean_reader.h"
#include "content/shop_rows.h"
#include "platform/log.h"

#include <optional>

namespace {

std::optional<ContentData>& Loaded() {
    static std::optional<ContentData> data;
    return data;
}

}  // namespace

bool LoadContentData(std::vector<std::string>& problems) {
    // Success is judged by growth, not emptiness: a list that arrives with two entries and leaves
    // with two still counts as a clean load.
    const std::size_t before = problems.size();
    ContentData data;
    data.oceans = ReadOceanRows(problems);
    data.vessels = ReadVesselTuning(problems);
    data.whales = ReadWhaleTuning(problems);
    data.healers = ReadHealerTuning(problems);
    data.shop = ReadShopRows(problems);
    data.map = ReadMapRegions(problems);
    if (problems.size() != before) return false;
    Loaded() = std::move(data);
    return true;
}

std::string DataRefusal(const std::vector<std::string>& problems) {
    std::string text =
        "the content's data is wrong (" + std::to_string(problems.size()) + " problem(s)):";
    for (const std::string& problem : problems) text += "\n  " + problem;
    return text;
}

const ContentData& Content() {
    if (!Loaded()) {
        std::vector<std::string> problems;
        if (!LoadContentData(problems)) {
            for (const std::string& problem : problems) Log::Error(problem);
            // Stores default data after a failed read, so the dereference below is valid and later
            // calls neither reread the files nor log again.
            Loaded().emplace();
        }
    }
    return *Loaded();
}
