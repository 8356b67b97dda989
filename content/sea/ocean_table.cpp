#include "content/sea/ocean_table.h"

namespace {

// Whalers come in from the open sea at the corners and run back out past
// them: `inset` of the sea's side from the centre, headings turned inward.
std::vector<SpawnPoint> Corners(float seaSize, float inset = 0.42f) {
    const float c = seaSize * inset;
    return {{{c, 0.0f, c}, 225.0f},
            {{-c, 0.0f, -c}, 45.0f},
            {{-c, 0.0f, c}, 135.0f},
            {{c, 0.0f, -c}, 315.0f}};
}

// The sea's edge, just inside the playing area, in the middle of each side.
std::vector<Vector3> EdgeMiddles(float seaSize) {
    const float e = seaSize * 0.47f;
    return {{e, 0.0f, 0.0f}, {-e, 0.0f, 0.0f}, {0.0f, 0.0f, e}, {0.0f, 0.0f, -e}};
}

// Rows, in build order. Positions are metres from the sea's centre, z north.
// Each ocean asks a little more than the last: more whalers at once and
// sooner, more of the fleet, whales spread wider with fewer healers.
std::vector<OceanRow> MakeRows() {
    std::vector<OceanRow> rows;
    rows.push_back({
        .scene = "Ocean 1",
        .why = "Teaches: two whalers, slowly, one patrol and no helicopter, a healer by the start.",
        .seaSize = 400.0f,
        // Two large islands split the sea into lanes; a small one is cover near the start.
        .islands = {{{-70.0f, 0.0f, 40.0f}, 28.0f, 7.0f},
                    {{85.0f, 0.0f, -30.0f}, 22.0f, 5.0f},
                    {{20.0f, 0.0f, -95.0f}, 10.0f, 3.0f}},
        // South of the islands, heading north, so the first thing ahead is the patrol.
        .playerShip = {{0.0f, 0.0f, -140.0f}, 0.0f},
        // A triangle in the north: the patrol is there to be met, not to sink a ship
        // that is still learning the sticks at the start.
        .destroyers = {{{{0.0f, 0.0f, 90.0f}, 90.0f},
                        {{0.0f, 0.0f, 90.0f}, {110.0f, 0.0f, 60.0f}, {30.0f, 0.0f, 20.0f}}}},
        // North-west by the far pod, some 300 m out: at 8 m/s it is alongside
        // only near the end of its 45 s of chase, a taste of fire, not a sinking.
        .escorts = {{{{-100.0f, 0.0f, 140.0f}, 90.0f}, {}}},
        .helicopters = {},
        // One pod sets off beside the player's ship and loops close to the
        // start, the other in the north among the patrol's lanes: the first
        // fight comes to the player, the second asks to go and look.
        .pods = {{3,
                  {20.0f, 0.0f, -122.0f},
                  0.0f,
                  {{-10.0f, 0.0f, -70.0f},
                   {40.0f, 0.0f, -65.0f},
                   {40.0f, 0.0f, -5.0f},
                   {-20.0f, 0.0f, -15.0f}}},
                 {3,
                  {-20.0f, 0.0f, 95.0f},
                  90.0f,
                  {{-20.0f, 0.0f, 100.0f},
                   {40.0f, 0.0f, 125.0f},
                   {60.0f, 0.0f, 65.0f},
                   {0.0f, 0.0f, 50.0f}}}},
        // One zone beside the start to learn healing in, one up north.
        .healers = {{{-35.0f, 0.0f, -105.0f}, 26.0f}, {{20.0f, 0.0f, 80.0f}, 24.0f}},
        // The northern corners first: the first whaler arrives far from the start.
        .whalerSpawns = {{{168.0f, 0.0f, 168.0f}, 225.0f}, {{-168.0f, 0.0f, 168.0f}, 135.0f}},
        .whalerRoutes = {},
        .escapePoints = {{188.0f, 0.0f, 188.0f}, {-188.0f, 0.0f, 188.0f}},
        // Two in all, the second 44 s after the first: about as long as the first
        // fight takes, so a quick first fight ends the mission and a slow one meets
        // the second whaler while the first is still afloat.
        .whalers = {.inAll = 2, .atOnce = 2, .spawnSeconds = 44.0f, .keepAway = 80.0f},
        // Over the start: the player sees the first flock cross the bow.
        .birdRegionCentre = {0.0f, 0.0f, -60.0f},
        .birdRegionRadius = 90.0f,
    });
    rows.push_back({
        .scene = "Ocean 2",
        .why = "A helicopter joins the patrol: split the guns between the hulls and the sky.",
        .seaSize = 440.0f,
        .islands = {{{-90.0f, 0.0f, -20.0f}, 24.0f, 6.0f},
                    {{70.0f, 0.0f, 70.0f}, 26.0f, 7.0f},
                    {{60.0f, 0.0f, -110.0f}, 12.0f, 3.0f}},
        .playerShip = {{-10.0f, 0.0f, -160.0f}, 0.0f},
        .destroyers = {{{{0.0f, 0.0f, 120.0f}, 270.0f},
                        {{0.0f, 0.0f, 120.0f}, {-110.0f, 0.0f, 80.0f}, {-20.0f, 0.0f, -30.0f}}}},
        // North-east, 330 m from the start: it arrives while the first whaler is fought.
        .escorts = {{{{170.0f, 0.0f, 150.0f}, 180.0f}, {}}},
        .helicopters = {{{{-60.0f, 0.0f, 150.0f}, 180.0f}, {}}},
        .pods = {{3,
                  {10.0f, 0.0f, -130.0f},
                  0.0f,
                  {{-20.0f, 0.0f, -90.0f},
                   {30.0f, 0.0f, -70.0f},
                   {10.0f, 0.0f, -10.0f},
                   {-40.0f, 0.0f, -50.0f}}},
                 {4,
                  {-30.0f, 0.0f, 110.0f},
                  90.0f,
                  {{-30.0f, 0.0f, 120.0f},
                   {30.0f, 0.0f, 150.0f},
                   {10.0f, 0.0f, 60.0f},
                   {-60.0f, 0.0f, 70.0f}}}},
        .healers = {{{-50.0f, 0.0f, -120.0f}, 24.0f}, {{0.0f, 0.0f, 20.0f}, 24.0f}},
        .whalerSpawns = Corners(440.0f),
        .whalerRoutes = {},
        .escapePoints = EdgeMiddles(440.0f),
        // A whaler every 24 s: the second is in before the first is sunk, so the
        // guns are split between two hulls and the helicopter.
        .whalers = {.inAll = 4, .atOnce = 2, .spawnSeconds = 24.0f, .keepAway = 80.0f},
        .birdRegionCentre = {0.0f, 0.0f, -80.0f},
        .birdRegionRadius = 100.0f,
    });
    rows.push_back({
        .scene = "Ocean 3",
        .why = "An archipelago: whalers slip through channels that break the missile's lock.",
        .seaSize = 480.0f,
        .islands = {{{-100.0f, 0.0f, 60.0f}, 22.0f, 6.0f},
                    {{-20.0f, 0.0f, 10.0f}, 16.0f, 5.0f},
                    {{70.0f, 0.0f, 90.0f}, 20.0f, 6.0f},
                    {{100.0f, 0.0f, -60.0f}, 18.0f, 4.0f},
                    {{-80.0f, 0.0f, -90.0f}, 14.0f, 3.0f}},
        .playerShip = {{0.0f, 0.0f, -180.0f}, 0.0f},
        .destroyers = {{{{0.0f, 0.0f, 150.0f}, 90.0f},
                        {{0.0f, 0.0f, 150.0f}, {140.0f, 0.0f, 40.0f}, {30.0f, 0.0f, -60.0f}}},
                       {{{-150.0f, 0.0f, -20.0f}, 0.0f},
                        {{-150.0f, 0.0f, -20.0f}, {-60.0f, 0.0f, 130.0f}, {-40.0f, 0.0f, -40.0f}}}},
        .escorts = {{{{40.0f, 0.0f, 170.0f}, 270.0f}, {}}},
        .helicopters = {{{{130.0f, 0.0f, 150.0f}, 225.0f}, {}}},
        .pods = {{3,
                  {20.0f, 0.0f, -150.0f},
                  0.0f,
                  {{30.0f, 0.0f, -120.0f},
                   {50.0f, 0.0f, -40.0f},
                   {20.0f, 0.0f, -30.0f},
                   {-10.0f, 0.0f, -100.0f}}},
                 {3,
                  {-40.0f, 0.0f, 120.0f},
                  90.0f,
                  {{-40.0f, 0.0f, 120.0f},
                   {20.0f, 0.0f, 140.0f},
                   {20.0f, 0.0f, 50.0f},
                   {-60.0f, 0.0f, 20.0f}}},
                 {2,
                  {150.0f, 0.0f, 10.0f},
                  180.0f,
                  {{150.0f, 0.0f, 10.0f},
                   {160.0f, 0.0f, -100.0f},
                   {40.0f, 0.0f, -110.0f},
                   {50.0f, 0.0f, 20.0f}}}},
        .healers = {{{-40.0f, 0.0f, -150.0f}, 24.0f}, {{30.0f, 0.0f, 20.0f}, 22.0f}},
        .whalerSpawns = Corners(480.0f),
        .whalerRoutes = {},
        .escapePoints = EdgeMiddles(480.0f),
        // Every 32 s, four in all: the second whaler is in before the first can be
        // sunk, and the channels make every fight long enough that four are plenty.
        .whalers = {.inAll = 4, .atOnce = 2, .spawnSeconds = 32.0f, .keepAway = 90.0f},
        .birdRegionCentre = {0.0f, 0.0f, -100.0f},
        .birdRegionRadius = 110.0f,
    });
    rows.push_back({
        .scene = "Ocean 4",
        .why = "Pods far apart with a single healer: choose which pod to guard first.",
        .seaSize = 480.0f,
        .islands = {{{0.0f, 0.0f, 40.0f}, 30.0f, 8.0f},
                    {{-130.0f, 0.0f, -60.0f}, 18.0f, 5.0f},
                    {{130.0f, 0.0f, 120.0f}, 16.0f, 4.0f}},
        .playerShip = {{0.0f, 0.0f, -170.0f}, 0.0f},
        .destroyers = {{{{0.0f, 0.0f, 150.0f}, 90.0f},
                        {{0.0f, 0.0f, 150.0f},
                         {150.0f, 0.0f, 0.0f},
                         {-20.0f, 0.0f, -90.0f},
                         {-150.0f, 0.0f, 60.0f}}}},
        // Both in the north, 360 and 400 m from the start: they join the fights.
        .escorts = {{{{-160.0f, 0.0f, 150.0f}, 135.0f}, {}},
                    {{{200.0f, 0.0f, 180.0f}, 225.0f}, {}}},
        .helicopters = {{{{0.0f, 0.0f, 190.0f}, 180.0f}, {}}},
        .pods = {{3,
                  {-150.0f, 0.0f, 120.0f},
                  90.0f,
                  {{-150.0f, 0.0f, 120.0f},
                   {-90.0f, 0.0f, 170.0f},
                   {-60.0f, 0.0f, 100.0f},
                   {-120.0f, 0.0f, 60.0f}}},
                 {2,
                  {150.0f, 0.0f, 40.0f},
                  180.0f,
                  {{150.0f, 0.0f, 40.0f},
                   {170.0f, 0.0f, -50.0f},
                   {90.0f, 0.0f, -60.0f},
                   {80.0f, 0.0f, 30.0f}}},
                 {3,
                  {-60.0f, 0.0f, -140.0f},
                  90.0f,
                  {{-60.0f, 0.0f, -140.0f},
                   {30.0f, 0.0f, -130.0f},
                   {50.0f, 0.0f, -70.0f},
                   {-50.0f, 0.0f, -70.0f}}}},
        .healers = {{{60.0f, 0.0f, -150.0f}, 26.0f}},
        .whalerSpawns = Corners(480.0f),
        .whalerRoutes = {},
        .escapePoints = EdgeMiddles(480.0f),
        // Three at once, every 19 s: a step short of the last ocean's pace.
        .whalers = {.inAll = 6, .atOnce = 3, .spawnSeconds = 19.0f, .keepAway = 90.0f},
        .birdRegionCentre = {0.0f, 0.0f, -90.0f},
        .birdRegionRadius = 110.0f,
    });
    rows.push_back({
        .scene = "Ocean 5",
        .why = "The hard fight: three whalers at once, two patrols, escorts and two helicopters.",
        .seaSize = 520.0f,
        .islands = {{{-110.0f, 0.0f, 90.0f}, 26.0f, 7.0f},
                    {{110.0f, 0.0f, 90.0f}, 26.0f, 7.0f},
                    {{-120.0f, 0.0f, -90.0f}, 18.0f, 4.0f},
                    {{120.0f, 0.0f, -90.0f}, 18.0f, 4.0f}},
        .playerShip = {{0.0f, 0.0f, -200.0f}, 0.0f},
        .destroyers = {{{{0.0f, 0.0f, 170.0f}, 90.0f},
                        {{0.0f, 0.0f, 170.0f}, {180.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -60.0f}}},
                       {{{-180.0f, 0.0f, 0.0f}, 0.0f},
                        {{-180.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 60.0f}, {-30.0f, 0.0f, -130.0f}}}},
        // North and east, 330 and 390 m out: they come in while the whalers are fought.
        .escorts = {{{{-50.0f, 0.0f, 190.0f}, 90.0f}, {}}, {{{200.0f, 0.0f, 60.0f}, 270.0f}, {}}},
        .helicopters = {{{{60.0f, 0.0f, 200.0f}, 180.0f}, {}},
                        {{{-200.0f, 0.0f, 150.0f}, 135.0f}, {}}},
        .pods = {{3,
                  {30.0f, 0.0f, -170.0f},
                  0.0f,
                  {{30.0f, 0.0f, -150.0f},
                   {60.0f, 0.0f, -60.0f},
                   {0.0f, 0.0f, -20.0f},
                   {-40.0f, 0.0f, -130.0f}}},
                 {3,
                  {0.0f, 0.0f, 130.0f},
                  90.0f,
                  {{0.0f, 0.0f, 130.0f},
                   {60.0f, 0.0f, 170.0f},
                   {40.0f, 0.0f, 40.0f},
                   {-50.0f, 0.0f, 30.0f}}},
                 {3,
                  {-190.0f, 0.0f, -160.0f},
                  0.0f,
                  {{-190.0f, 0.0f, -160.0f},
                   {-190.0f, 0.0f, -20.0f},
                   {-70.0f, 0.0f, -10.0f},
                   {-60.0f, 0.0f, -180.0f}}},
                 {2,
                  {190.0f, 0.0f, -20.0f},
                  180.0f,
                  {{190.0f, 0.0f, -20.0f},
                   {200.0f, 0.0f, -150.0f},
                   {70.0f, 0.0f, -150.0f},
                   {60.0f, 0.0f, -10.0f}}}},
        .healers = {{{-20.0f, 0.0f, -90.0f}, 24.0f}, {{160.0f, 0.0f, 60.0f}, 22.0f}},
        .whalerSpawns = Corners(520.0f),
        .whalerRoutes = {},
        .escapePoints = EdgeMiddles(520.0f),
        .whalers = {.inAll = 8, .atOnce = 3, .spawnSeconds = 18.0f, .keepAway = 100.0f},
        .birdRegionCentre = {0.0f, 0.0f, -120.0f},
        .birdRegionRadius = 120.0f,
    });
    return rows;
}

}  // namespace

std::span<const OceanRow> OceanRows() {
    static const std::vector<OceanRow> rows = MakeRows();
    return rows;
}

const OceanRow* FindOceanRow(std::string_view scene) {
    for (const OceanRow& row : OceanRows()) {
        if (row.scene == scene) return &row;
    }
    return nullptr;
}

std::string NthName(std::string_view name, std::size_t index) {
    std::string nth(name);
    if (index > 0) nth += " " + std::to_string(index + 1);
    return nth;
}
