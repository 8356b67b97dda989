#include "content/sea/ocean_table.h"

namespace {

// Rows, in build order. Positions are metres from the sea's centre, z north.
const std::vector<OceanRow>& Rows() {
    static const std::vector<OceanRow> rows = {
        {
            .scene = "Ocean 1",
            .why = "The first fight: a few islands to steer round, one patrol, open water between.",
            .seaSize = 400.0f,
            // Two large islands split the sea into lanes; a small one is cover near the start.
            .islands = {{{-70.0f, 0.0f, 40.0f}, 28.0f, 7.0f},
                        {{85.0f, 0.0f, -30.0f}, 22.0f, 5.0f},
                        {{20.0f, 0.0f, -95.0f}, 10.0f, 3.0f}},
            // South of the islands, heading north, so the first thing ahead is the patrol.
            .playerShip = {{0.0f, 0.0f, -140.0f}, 0.0f},
            .destroyer = {{0.0f, 0.0f, 90.0f}, 90.0f},
            // A triangle through the lanes that passes the player's side once a lap.
            .destroyerPatrol = {{0.0f, 0.0f, 90.0f}, {110.0f, 0.0f, 60.0f}, {30.0f, 0.0f, -40.0f}},
            .escort = {{-20.0f, 0.0f, 110.0f}, 90.0f},
            .helicopter = {{60.0f, 0.0f, 130.0f}, 180.0f},
            .birdRegionCentre = {0.0f, 0.0f, -60.0f},
            // Over the start: the player sees the first flock cross the bow.
            .birdRegionRadius = 90.0f,
        },
    };
    return rows;
}

}  // namespace

std::span<const OceanRow> OceanRows() { return Rows(); }
