/*
 * Turns the regions data file into MapRegions, with one RegionRow for each entry in file order.
 * ReadMapRegions takes the operation figures first, then passes each entry to ReadRegion, which
 * reads the shared fields and then either the land or the ocean figures. Limits are passed along
 * with each number read, and the checks that compare values are made here and reported through
 * Problem on the field concerned. A reported problem doesn't stop the reading: the row is still
 * added, and the caller gets the problems along with the map.
 */
#include "content/region_rows.h"

#include "content/map_shapes.h"
#include "frontend/text_keys.h"
#include "platform/data_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace {

constexpr Vector2 kMapSize = kMapLayoutSize;
constexpr int kMostPrice = 1000000;         // coins or gems
constexpr int kMostSeconds = 24 * 60 * 60;  // an operation longer than a day is no game
constexpr int kMostWhales = 10000;

MapArea ReadArea(const DataField& field) {
    // A list without exactly four parts gives an area of zeros.
    const std::vector<DataField> parts = field.Elements(4, 4);
    if (parts.size() != 4) return {};
    MapArea area;
    area.x = parts[0].Number(0.0f, kMapSize.x);
    area.y = parts[1].Number(0.0f, kMapSize.y);
    // The room left depends on the corner just read, so x and y come first: with x at 600 on the
    // 880 wide map, the width may run from 1 to 280.
    area.width = parts[2].Number(1.0f, kMapSize.x - area.x);
    area.height = parts[3].Number(1.0f, kMapSize.y - area.y);
    return area;
}

Color ReadColour(const DataField& field) {
    const std::vector<DataField> parts = field.Elements(4, 4);
    if (parts.size() != 4) return {};
    return {parts[0].Number(0.0f, 1.0f), parts[1].Number(0.0f, 1.0f), parts[2].Number(0.0f, 1.0f),
            parts[3].Number(0.0f, 1.0f)};
}

// A point within the area, from its centre.
Vector2 ReadSpot(const DataField& field, const MapArea& area) {
    const std::vector<DataField> parts = field.Elements(2, 2);
    if (parts.size() != 2) return {};
    // An area 200 wide allows x from -100 to 100.
    return {parts[0].Number(-area.width * 0.5f, area.width * 0.5f),
            parts[1].Number(-area.height * 0.5f, area.height * 0.5f)};
}

LandFigures ReadLand(const DataField& region, const MapArea& area) {
    LandFigures land;
    const DataField people = region["people"];
    land.consumers = people["consumers"].Integer(0, 100);
    land.against = people["against"].Integer(0, 100);
    land.ignorant = people["ignorant"].Integer(0, 100);
    // Shares of 50, 30 and 10 are reported as adding up to 90, and the figures stay as read. The
    // sum is not checked when the region has no people entry.
    if (people.exists() && land.consumers + land.against + land.ignorant != 100) {
        people.Problem("consumers, against and ignorant are shares of 100 and add up to " +
                       std::to_string(land.consumers + land.against + land.ignorant));
    }
    land.branchCost = static_cast<std::uint32_t>(region["branchCost"].Integer(0, kMostPrice));
    land.awarenessPrice = region["awarenessPrice"].Integer(0, kMostPrice);
    land.protestPrice = region["protestPrice"].Integer(0, kMostPrice);
    const DataField label = region["label"];
    land.labelAt = ReadSpot(label["at"], area);
    land.labelWidth = label["width"].Number(1.0f, area.width);
    return land;
}

OceanFigures ReadOcean(const DataField& region) {
    // Filled by position, so the order must follow OceanFigures: both fields are int, and a swap
    // would still compile.
    return {region["shipPrice"].Integer(0, kMostPrice), region["whales"].Integer(0, kMostWhales)};
}

bool IsTextKey(std::string_view key) {
    return std::find(TextKeys::All.begin(), TextKeys::All.end(), key) != TextKeys::All.end();
}

RegionRow ReadRegion(const DataField& region) {
    RegionRow row;
    const std::string kind = region["kind"].Text();
    row.isLand = kind == "land";
    // An empty kind gets no message here. Like an unknown one, it leaves isLand false, so the row
    // is read as an ocean.
    if (!row.isLand && kind != "ocean" && !kind.empty())
        region["kind"].Problem("unknown region kind \"" + kind + "\": land or ocean");
    row.nameKey = region["name"].Text();
    if (!row.nameKey.empty() && !IsTextKey(row.nameKey))
        region["name"].Problem("\"" + row.nameKey + "\" is no text the language files hold");
    row.area = ReadArea(region["area"]);
    row.color = ReadColour(region["colour"]);
    if (row.isLand) {
        row.sprite = region["sprite"].Text();
        if (!row.sprite.empty() && MapShapes::Outline(row.sprite).empty())
            region["sprite"].Problem("no land of the map is drawn as \"" + row.sprite + "\"");
        // Needs row.area already filled, as the label's place and width are bounded by it.
        row.land = ReadLand(region, row.area);
    } else {
        row.ocean = ReadOcean(region);
    }
    return row;
}

}  // namespace

MapRegions ReadMapRegions(std::vector<std::string>& problems) {
    const std::unique_ptr<DataFile> file = DataFile::Read("regions");
    const DataField top = file->top();
    MapRegions map;
    const DataField operations = top["operations"];
    map.operations.fundsPrice = operations["funds"]["price"].Integer(0, kMostPrice);
    map.operations.fundsSeconds = operations["funds"]["seconds"].Integer(0, kMostSeconds);
    map.operations.awarenessSeconds = operations["awareness"]["seconds"].Integer(0, kMostSeconds);
    map.operations.protestSeconds = operations["protest"]["seconds"].Integer(0, kMostSeconds);
    for (const DataField& region : top["regions"].Elements(1)) {
        map.regions.push_back(ReadRegion(region));
        // The tutorials and the taps of a scripted run find a region by its name.
        const std::string& name = map.regions.back().nameKey;
        // The new row is already in the list and counts itself once, so only a count above 1 means
        // a repeat. Of three regions with one name, the second and third are reported. The
        // repeated row is kept, which leaves the later indices unchanged.
        if (!name.empty() &&
            std::count_if(map.regions.begin(), map.regions.end(),
                          [&](const RegionRow& r) { return r.nameKey == name; }) > 1) {
            region["name"].Problem("\"" + name + "\" names an earlier region too");
        }
    }
    // Done last, so that problems found in the loop are included; they are added after whatever
    // the caller's list already holds.
    problems.insert(problems.end(), file->problems().begin(), file->problems().end());
    return map;
}
