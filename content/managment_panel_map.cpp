// The map's regions, laid out from data/regions.json (where their figures and
// how they play together are given), and the region handler.
#include "content/managment_panel_map.h"

#include "content/content_data.h"
#include "content/sprite_art.h"
#include "content/ui_kit.h"
#include "frontend/text_keys.h"
#include "management/land.h"
#include "management/ocean.h"
#include "management/region_handler.h"
#include "management_ui/operation_badge.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <algorithm>
#include <string>

using namespace UiKit;

namespace ManagmentPanel {

namespace {

// The map fills the screen left of the panels and under the top bar: 880 x
// 632 at 16:9, taller on a squarer screen and narrower on a window too small
// for the UI's smallest scale. Its regions are laid out for the 16:9 size and
// stretch with it.
constexpr float kMapMargin = 8.0f;
constexpr float kTopBarRoom = 80.0f;
constexpr float kPanelsRoom = 392.0f;  // the region panels' column and its margins
constexpr Vector2 kMapSize = kMapLayoutSize;
// Deep water behind the ocean regions, darker so the regions stand out.
constexpr Color kDeepSea{0.03f, 0.12f, 0.25f, 1.0f};
// Blended at 0.4 into a tapped region: a cool light that brightens sand and
// sea alike; a warm one turned the blue oceans grey, which reads as disabled.
constexpr Color kSelectedColor{0.75f, 1.0f, 1.0f, 1.0f};
constexpr Color kLandText{0.08f, 0.10f, 0.12f, 1.0f};
// Halos: dark names over light sand keep a pale rim, light names over the sea a dark one.
constexpr Color kLandHalo{0.98f, 0.95f, 0.85f, 0.4f};
constexpr Color kSeaHalo{0.02f, 0.06f, 0.14f, 0.7f};
// Markers: the organisation teal, the rival rust red, in the region's top corners.
constexpr Vector2 kMarkerSize{28.0f, 28.0f};
// Open water is a soft-cornered basin, rounded the same at any size.
constexpr float kOceanCornerRadius = 18.0f;

// A region's button on the map, drawn as `sprite`, or as a plain rectangle
// when that is null.
// Where a region's name goes, from its area's centre, and how wide it may run.
struct NameSpot {
    Vector2 at;
    float width;
    float height = 48.0f;  // two lines of the small size
};
// Around the name: the markers in a row above it, the ban's stamp and the
// operation's badge under it, all inside the shape wherever the name is.
constexpr float kMarkersAbove = 34.0f;
constexpr float kMarkersApart = 20.0f;
constexpr float kStampBelow = -30.0f;
constexpr float kBadgeBelow = -58.0f;

Region& AddRegion(Region& region, Transform& map, const RegionRow& row, Color textColor, Color halo,
                  NameSpot spot) {
    const MapArea& area = row.area;
    GameObject& object = region.gameObject();
    object.transform().SetParent(&map, false);
    // Anchored by its corners as fractions of the map, so it keeps its share
    // of the map at any size; the pivot is centred so floating gains and the
    // hunt marker appear over the middle.
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = {area.x / kMapSize.x, area.y / kMapSize.y};
    rect.anchorMax = {(area.x + area.width) / kMapSize.x, (area.y + area.height) / kMapSize.y};
    rect.pivot = kCenter;
    rect.anchoredPosition = {};
    rect.sizeDelta = {};
    auto& image = object.AddComponent<Image>();
    if (!row.sprite.empty()) image.sprite = row.sprite;
    image.color = row.color;
    object.AddComponent<Button>();
    region.regionColor = row.color;
    region.image = image;
    region.nameKey = row.nameKey;

    // The name's box keeps its place and its share of the region's width as
    // the map stretches, and the name shrinks to fit a narrow one.
    const Vector2 centre{0.5f + spot.at.x / area.width, 0.5f + spot.at.y / area.height};
    const float halfWidth = 0.5f * spot.width / area.width;
    GameObject& nameSpot = Node(object.name() + "NameSpot", object.transform(), {});
    auto& spotRect = *nameSpot.GetComponent<RectTransform>();
    spotRect.anchorMin = {centre.x - halfWidth, centre.y};
    spotRect.anchorMax = {centre.x + halfWidth, centre.y};
    spotRect.pivot = kCenter;
    spotRect.anchoredPosition = {};
    spotRect.sizeDelta = {0.0f, spot.height};
    Transform& at = nameSpot.transform();
    Text& label = Label(object.name() + "Name", at, {}, row.nameKey, LocalizedText::TextSize::Small,
                        textColor);
    label.GetComponent<RectTransform>()->Stretch();
    label.halo = halo;
    // The markers carry their own colours, so their images stay white.
    const Vector2 markers{0.0f, kMarkersAbove};
    GameObject& ovela = Icon(object.name() + "Ovela", at,
                             {kCenter, markers - Vector2{kMarkersApart, 0.0f}, kMarkerSize},
                             SpriteNames::OvelaMarker)
                            .gameObject();
    ovela.SetActive(false);
    region.OvelaPresenceInd = ovela;
    // The mark is a child: a ban turns the mark black and leaves the marker up.
    GameObject& zov = Node(object.name() + "ZOV", at,
                           {kCenter, markers + Vector2{kMarkersApart, 0.0f}, kMarkerSize});
    Icon(object.name() + "ZOVMark", zov.transform(), {kCenter, {}, kMarkerSize},
         SpriteNames::ZOVMarker);
    // Over the mark and untouched by the ban, so a banned region's black
    // badge keeps the rival's harpoon and does not read as a bare dot.
    Icon(object.name() + "ZOVHarpoon", zov.transform(), {kCenter, {}, kMarkerSize},
         SpriteNames::ZOVHarpoon);
    zov.SetActive(false);
    region.ZOVPresenceInd = zov;

    // Black like the banned marker, white words: seen from across the map.
    constexpr Vector2 kStampSize{104.0f, 24.0f};
    GameObject& stamp = Tile(object.name() + "Banned", at,
                             {kCenter, {0.0f, kStampBelow}, kStampSize}, Palette::Ban);
    stamp.GetComponent<Image>()->cornerRadius = 4.0f;
    stamp.GetComponent<Image>()->raycastTarget = false;  // the region under it takes the tap
    Label(object.name() + "BannedText", stamp.transform(), {kCenter, {}, kStampSize},
          TextKeys::BannedStamp, LocalizedText::TextSize::Small, Palette::TextLight);
    stamp.SetActive(false);
    region.BannedStamp = stamp;
    return region;
}

// Under the land's name, where it sits inside the shape however it is drawn:
// the time left of a running operation, then a tick once it is done.
void AddOperationBadge(Land& land) {
    constexpr Vector2 kBadgeSize{72.0f, 26.0f};  // "12:34" at the small size
    constexpr Color kBusy{0.02f, 0.08f, 0.18f, 0.9f};
    const std::string name = land.name();
    Transform& at = *land.transform().Find(name + "NameSpot");
    auto& badge = land.gameObject().AddComponent<OperationBadge>();
    badge.land = land;
    const Vector2 spot{0.0f, kBadgeBelow};
    GameObject& busy = Tile(name + "Busy", at, {kCenter, spot, kBadgeSize}, kBusy);
    busy.GetComponent<Image>()->cornerRadius = kBadgeSize.y * 0.5f;
    busy.GetComponent<Image>()->raycastTarget = false;  // the land under it takes the tap
    badge.busyTime = ValueLabel(name + "BusyTime", busy.transform(), {kCenter, {}, kBadgeSize}, 16,
                                Palette::Sand);
    badge.busy = busy;
    constexpr Vector2 kDoneSize{30.0f, 30.0f};
    GameObject& done = Tile(name + "Done", at, {kCenter, spot, kDoneSize}, Palette::Gain);
    done.GetComponent<Image>()->cornerRadius = kDoneSize.x * 0.5f;
    done.GetComponent<Image>()->raycastTarget = false;
    ValueLabel(name + "DoneMark", done.transform(), {kCenter, {}, kDoneSize}, 18).text = "\u2713";
    badge.done = done;
}

std::string ObjectName(const std::string& nameKey) {
    std::string name(nameKey);
    std::erase(name, ' ');
    return name;
}

}  // namespace

void BuildMap(Transform& canvas) {
    auto& handler = GameObject::Create("RegionHandler").AddComponent<RegionHandler>();
    handler.selectedColor = kSelectedColor;
    handler.OvelaColor = Palette::Teal;
    handler.ZOVColor = Palette::RustRed;

    GameObject& map = Node("Map", canvas, {kTopLeft, {}, kMapSize});
    auto& area = *map.GetComponent<RectTransform>();
    area.anchorMin = {0.0f, 0.0f};
    area.anchorMax = {1.0f, 1.0f};
    area.anchoredPosition = {kMapMargin, -kTopBarRoom};
    area.sizeDelta = {-kMapMargin - kPanelsRoom, -kTopBarRoom - kMapMargin};
    // Taps on open water between regions land here and do nothing.
    map.AddComponent<Image>().color = kDeepSea;

    // In the file's order, which is each region's index in the save.
    const MapRegions& regions = Content().map;
    const OperationTimes& times = regions.operations;
    for (const RegionRow& row : regions.regions) {
        if (row.isLand) {
            auto& land = GameObject::Create(ObjectName(row.nameKey)).AddComponent<Land>();
            AddRegion(land, map.transform(), row, kLandText, kLandHalo,
                      {row.land.labelAt, row.land.labelWidth});
            AddOperationBadge(land);
            land.startConsumerAmt = row.land.consumers;
            land.startAgnstWhling = row.land.against;
            land.startIgnrntPpl = row.land.ignorant;
            land.branchCost = row.land.branchCost;
            land.fundRaising = {times.fundsPrice, times.fundsSeconds};
            land.awarenessCmpn = {row.land.awarenessPrice, times.awarenessSeconds};
            land.protest = {row.land.protestPrice, times.protestSeconds};
            continue;
        }
        auto& ocean = GameObject::Create(ObjectName(row.nameKey)).AddComponent<Ocean>();
        AddRegion(ocean, map.transform(), row, Palette::TextLight, kSeaHalo,
                  // Open water has room for a third line, which long names take in narrow seas.
                  {{}, row.area.width - 8.0f, std::min(row.area.height - 8.0f, 72.0f)})
            .image->cornerRadius = kOceanCornerRadius;
        ocean.shipPrice = row.ocean.shipPrice;
        ocean.SetWhalePopulation(row.ocean.whales);
    }
}

}  // namespace ManagmentPanel
