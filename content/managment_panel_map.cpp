// The map's regions with their scene values, and the region handler.
//
// How the values play together (money in coins, times in seconds of play):
// - Fund raising pays trunc(branchCost x against x 0.03): 270 to 600 a run,
//   about one ambassador's price, so the organisation grows by hiring.
// - Awareness moves 20..50 % of the undecided and 10..20 % of the consumers
//   to "against"; a protest adds 50..80 % of "against" as pressure, and 100
//   bans the rival. So a land with 50 against falls to three protests, one
//   with 10 needs two or three campaigns first.
// - The rival earns trunc(consumers x branchCost x 0.005) a month per branch
//   it can supply, 1080 a month from all eight lands, and pays a tenth of
//   the branch cost where its stock falls short.
// Played through, the first ban comes after about half an hour (Oceania: one
// campaign and three protests, 26 minutes at best), and a player who leaves
// the rival alone loses in about three hours (see the rival's values in
// managment_panel_scene.cpp). Banning the big markets (East and North Asia,
// North America) is what stops it; a player who keeps campaigns running in
// several lands at once can ban all eight in about an hour.
// Money is tight: the starting 2000 pay for Oceania's ambassador, a campaign
// and three protests with 100 left, and the rest is earned by raising funds,
// which is free, so no player with an ambassador is ever stuck.
#include "content/managment_panel_map.h"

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
#include <array>
#include <cstdint>
#include <string>

using namespace UiKit;

namespace ManagmentPanel {

namespace {

// Seconds of play, the same in every land so a player learns them once:
// raising funds is short, a campaign medium, a protest long.
constexpr int kFundsTime = 120;
constexpr int kAwarenessTime = 300;
constexpr int kProtestTime = 420;
// Raising funds is free: a player with an ambassador always has a way back
// to money, and a broke player without one gets the free coins.
constexpr int kFundsPrice = 0;

// A rectangle of the map, in pixels from its bottom-left corner.
struct Area {
    float x, y, width, height;
};

// Shares of a land's people, in per cent; they sum to 100.
struct Opinion {
    int consumers, against, ignorant;
};

struct LandValues {
    const char* nameKey;
    const char* sprite;
    Area area;
    Color color;
    Opinion people;
    std::uint32_t branchCost;
    int awarenessPrice;
    int protestPrice;  // also the gems a ban pays
    // Where the name, its markers and badges sit, from the area's centre: in
    // the widest part of the shape, so no language's name runs onto the sea.
    Vector2 labelAt;
    float labelWidth;
};

struct OceanValues {
    const char* nameKey;
    Area area;
    Color color;
    int shipPrice;
    int whales;
};

// clang-format off
// In index order, west to east; never reorder (the order is the stored index).
// Name, sprite, area, colour; consumers/against/undecided, branch cost, awareness, protest.
constexpr std::array<LandValues, 8> kLands{{
    // A big market with little opposition: 180 a month to the rival.
    {TextKeys::NorthAmerica, "map/north_america", {8, 352, 284, 248}, {0.55f, 0.70f, 0.35f, 1},
     {40, 20, 40}, 900, 500, 600, {-10, 30}, 180},
    // Half undecided: campaigns pay here, and so does the rival's marketing.
    {TextKeys::SouthAmerica, "map/south_america", {212, 28, 116, 308}, {0.35f, 0.62f, 0.30f, 1},
     {30, 20, 50}, 600, 400, 500, {6, 90}, 88},
    // Strong opposition and good funds: an early ban or a cash land, not both.
    {TextKeys::Europe, "map/europe", {396, 440, 120, 160}, {0.70f, 0.75f, 0.40f, 1},
     {20, 40, 40}, 500, 450, 500, {0, 0}, 96},
    // Cheapest after Oceania, mostly undecided: slow to turn, cheap to work.
    {TextKeys::Africa, "map/africa", {392, 120, 136, 310}, {0.85f, 0.72f, 0.42f, 1},
     {15, 25, 60}, 400, 350, 400, {-6, 40}, 110},
    // Few against: three campaigns before protests bite; the rival earns 202 a month.
    {TextKeys::NorthAsia, "map/north_asia", {524, 500, 348, 112}, {0.60f, 0.68f, 0.45f, 1},
     {45, 10, 45}, 900, 450, 600, {0, 0}, 240},
    // Mostly undecided, little opposition: a long but cheap campaign.
    {TextKeys::SouthAsia, "map/south_asia", {536, 300, 116, 190}, {0.80f, 0.65f, 0.38f, 1},
     {30, 15, 55}, 600, 400, 500, {0, 44}, 104},
    // The rival's biggest market (412 a month) and the hardest ban: the land to aim for.
    {TextKeys::EastAsia, "map/east_asia", {660, 360, 116, 130}, {0.50f, 0.66f, 0.32f, 1},
     {55, 10, 35}, 1500, 600, 700, {-4, 6}, 92},
    // Cheap, half against: the natural first ban, one campaign and three protests.
    {TextKeys::Oceania, "map/oceania", {688, 72, 116, 148}, {0.88f, 0.78f, 0.50f, 1},
     {15, 50, 35}, 350, 350, 400, {0, 6}, 96},
}};

// In index order after the lands. Ships cost about two ambassadors; the
// whales last the rival about three hours of hunting in all six.
// Name, area, colour; ship price, whales.
constexpr std::array<OceanValues, 6> kOceans{{
    // The first ocean, the rival's only one until the first tutorial is done:
    // rich enough to supply its branches for about an hour.
    {TextKeys::NorthAtlantic, {300, 346, 86, 246}, {0.10f, 0.30f, 0.55f, 1},
     1200, 45},
    // The cheapest ship and the fewest whales.
    {TextKeys::SouthAtlantic, {336, 8, 204, 104}, {0.12f, 0.34f, 0.60f, 1},
     1000, 25},
    // Middling on both counts, like the two Pacific oceans.
    {TextKeys::IndianOcean, {540, 64, 140, 228}, {0.10f, 0.28f, 0.52f, 1}, 1100, 30},
    {TextKeys::NorthPacific, {784, 228, 88, 264}, {0.14f, 0.36f, 0.62f, 1}, 1400, 35},
    {TextKeys::SouthPacific, {16, 28, 188, 316}, {0.11f, 0.32f, 0.58f, 1}, 1200, 30},
    // The whales' last stronghold: the dearest ship and the most whales.
    {TextKeys::SouthernOcean, {548, 6, 324, 52}, {0.16f, 0.38f, 0.64f, 1}, 1600, 40},
}};
// clang-format on

constexpr bool SharesAddUp() {
    for (const LandValues& land : kLands) {
        if (land.people.consumers + land.people.against + land.people.ignorant != 100) {
            return false;
        }
    }
    return true;
}
static_assert(SharesAddUp(), "a land's consumers, against and undecided are shares of 100");

// The map fills the screen left of the panels and under the top bar: 880 x
// 632 at 16:9, taller on a squarer screen and narrower on a window too small
// for the UI's smallest scale. Its regions are laid out for the 16:9 size and
// stretch with it.
constexpr float kMapMargin = 8.0f;
constexpr float kTopBarRoom = 80.0f;
constexpr float kPanelsRoom = 392.0f;  // the region panels' column and its margins
constexpr Vector2 kMapSize{880.0f, 632.0f};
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

Region& AddRegion(Region& region, Transform& map, const char* nameKey, const char* sprite,
                  const Area& area, Color color, Color textColor, Color halo, NameSpot spot) {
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
    if (sprite) image.sprite = sprite;
    image.color = color;
    object.AddComponent<Button>();
    region.regionColor = color;
    region.image = image;
    region.nameKey = nameKey;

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
    Text& label =
        Label(object.name() + "Name", at, {}, nameKey, LocalizedText::TextSize::Small, textColor);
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

std::string ObjectName(const char* nameKey) {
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

    for (const LandValues& values : kLands) {
        auto& land = GameObject::Create(ObjectName(values.nameKey)).AddComponent<Land>();
        AddRegion(land, map.transform(), values.nameKey, values.sprite, values.area, values.color,
                  kLandText, kLandHalo, {values.labelAt, values.labelWidth});
        AddOperationBadge(land);
        land.startConsumerAmt = values.people.consumers;
        land.startAgnstWhling = values.people.against;
        land.startIgnrntPpl = values.people.ignorant;
        land.branchCost = values.branchCost;
        land.fundRaising = {kFundsPrice, kFundsTime};
        land.awarenessCmpn = {values.awarenessPrice, kAwarenessTime};
        land.protest = {values.protestPrice, kProtestTime};
    }
    for (const OceanValues& values : kOceans) {
        auto& ocean = GameObject::Create(ObjectName(values.nameKey)).AddComponent<Ocean>();
        AddRegion(ocean, map.transform(), values.nameKey, nullptr, values.area, values.color,
                  Palette::TextLight, kSeaHalo,
                  // Open water has room for a third line, which long names take in narrow seas.
                  {{}, values.area.width - 8.0f, std::min(values.area.height - 8.0f, 72.0f)})
            .image->cornerRadius = kOceanCornerRadius;
        ocean.shipPrice = values.shipPrice;
        ocean.SetWhalePopulation(values.whales);
    }
}

}  // namespace ManagmentPanel
