/*
 * Turns each listed ocean file into an OceanRow, first reading every file on its own, then sorting
 * by number and checking the numbers as one run. The sea's size is read early and handed down,
 * because the range of each coordinate depends on it. A faulty value doesn't stop the reading:
 * problems collect in each file's DataFile, including those the number check adds, and are copied
 * to the caller at the end.
 */
#include "content/sea/ocean_reader.h"

#include "platform/data_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace {

// The limits a designer's values are held to: past them the sea stops
// playing as a mission (a sea too small for the camera's view, a pod of
// fifty, a whaler every tenth of a second).
constexpr int kMostOceans = 99;
constexpr float kLeastSea = 100.0f;  // metres: a little more than the camera's view
constexpr float kMostSea = 2000.0f;
// Bounds both an island's radius and a healer's full width.
constexpr float kMostRadius = 200.0f;
constexpr float kMostHeight = 50.0f;
constexpr int kMostWhalesInPod = 12;
constexpr int kMostWhalers = 50;
constexpr int kMostWhalersAtOnce = 10;
constexpr float kLeastSpawnSeconds = 1.0f;
constexpr float kMostSpawnSeconds = 600.0f;

// A point on the sea, [east, north] in metres from its centre, inside a sea of `seaSize`.
Vector3 Point(const DataField& field, float seaSize) {
    const std::vector<DataField> parts = field.Elements(2, 2);
    // Anything but a pair yields a default point, so the rest of the file is still read.
    if (parts.size() != 2) return {};
    // The origin is the middle of the sea, so a 400 m sea takes coordinates from -200 to 200.
    const float reach = seaSize * 0.5f;
    return {parts[0].Number(-reach, reach), 0.0f, parts[1].Number(-reach, reach)};
}

float Heading(const DataField& field) { return field.Number(0.0f, 360.0f); }

SpawnPoint Spawn(const DataField& field, float seaSize) {
    return {Point(field["position"], seaSize), Heading(field["heading"])};
}

Route ReadRoute(const DataField& field, float seaSize) {
    Route route;
    // Asks for at least one point, since the first becomes the route's root in the scene.
    for (const DataField& point : field.Elements(1)) route.push_back(Point(point, seaSize));
    return route;
}

enum class VesselKind { Destroyer, Escort, Helicopter };
// Same order as VesselKind: a name's index is cast to the enum, so "escort" at index 1 becomes
// Escort. Add or move entries in both together.
constexpr std::array<std::string_view, 3> kVesselKinds = {"destroyer", "escort", "helicopter"};

void ReadFleet(const DataField& fleet, float seaSize, OceanRow& row) {
    for (const DataField& vessel : fleet.Elements()) {
        const std::string kind = vessel["kind"].Text();
        const auto known = std::find(kVesselKinds.begin(), kVesselKinds.end(), kind);
        if (known == kVesselKinds.end()) {
            // An empty kind is skipped without this message; either way the vessel stays out of
            // the row.
            if (!kind.empty())
                vessel["kind"].Problem("unknown vessel kind \"" + kind +
                                       "\": destroyer, escort or helicopter");
            continue;
        }
        FleetLayout layout{Spawn(vessel, seaSize), {}};
        const DataField patrol = vessel["patrol"];
        switch (static_cast<VesselKind>(known - kVesselKinds.begin())) {
            case VesselKind::Destroyer:
                // With no patrol field the route stays empty, which means the destroyer holds its
                // station.
                if (patrol.exists()) layout.patrol = ReadRoute(patrol, seaSize);
                row.destroyers.push_back(std::move(layout));
                break;
            // An escort chases from its station; a helicopter flies the destroyers' patrols.
            case VesselKind::Escort:
                // The patrol is reported but not read; the escort still joins the row with an
                // empty one.
                if (patrol.exists()) patrol.Problem("only a destroyer sails a patrol of its own");
                row.escorts.push_back(std::move(layout));
                break;
            case VesselKind::Helicopter:
                if (patrol.exists()) patrol.Problem("only a destroyer sails a patrol of its own");
                row.helicopters.push_back(std::move(layout));
                break;
        }
    }
}

void ReadPods(const DataField& pods, float seaSize, OceanRow& row) {
    for (const DataField& pod : pods.Elements(1)) {
        row.pods.push_back({pod["whales"].Integer(1, kMostWhalesInPod),
                            Point(pod["start"], seaSize), Heading(pod["heading"]),
                            ReadRoute(pod["route"], seaSize)});
    }
}

void ReadWhalers(const DataField& whalers, float seaSize, OceanRow& row) {
    row.whalers.inAll = whalers["inAll"].Integer(1, kMostWhalers);
    row.whalers.atOnce = whalers["atOnce"].Integer(1, kMostWhalersAtOnce);
    row.whalers.spawnSeconds =
        whalers["spawnSeconds"].Number(kLeastSpawnSeconds, kMostSpawnSeconds);
    // Read before the spawns, which are measured against it below.
    row.whalers.keepAway = whalers["keepAway"].Number(0.0f, seaSize);
    for (const DataField& spawn : whalers["spawns"].Elements(1)) {
        row.whalerSpawns.push_back(Spawn(spawn, seaSize));
        // A whaler that appears under the ship's guns is no fight.
        if (Vector3::Distance(row.whalerSpawns.back().position, row.playerShip.position) <=
            row.whalers.keepAway) {
            spawn["position"].Problem("within keepAway of the player's ship's start");
        }
    }
    // No minimum here, unlike the spawns and escapes: an empty list hands the whalers the first
    // destroyer's patrol.
    for (const DataField& route : whalers["routes"].Elements())
        row.whalerRoutes.push_back(ReadRoute(route, seaSize));
    for (const DataField& escape : whalers["escapes"].Elements(1))
        row.escapePoints.push_back(Point(escape, seaSize));
}

// Hands the number back separately, since the row keeps it only inside its scene name. The order
// matters: seaSize comes before everything placed on the sea, and playerShip before the whalers,
// whose spawns are measured from it.
OceanRow ReadRow(DataFile& file, int& number) {
    const DataField top = file.top();
    OceanRow row;
    number = top["number"].Integer(1, kMostOceans);
    row.scene = "Ocean " + std::to_string(number);
    row.why = top["why"].Text();
    row.seaSize = top["seaSize"].Number(kLeastSea, kMostSea);
    for (const DataField& island : top["islands"].Elements()) {
        row.islands.push_back({Point(island["centre"], row.seaSize),
                               island["radius"].Number(1.0f, kMostRadius),
                               island["height"].Number(0.5f, kMostHeight)});
    }
    row.playerShip = Spawn(top["playerShip"], row.seaSize);
    ReadFleet(top["fleet"], row.seaSize, row);
    ReadPods(top["pods"], row.seaSize, row);
    for (const DataField& healer : top["healers"].Elements()) {
        row.healers.push_back(
            {Point(healer["centre"], row.seaSize), healer["size"].Number(1.0f, kMostRadius)});
    }
    ReadWhalers(top["whalers"], row.seaSize, row);
    const DataField birds = top["birds"];
    row.birdRegionCentre = Point(birds["centre"], row.seaSize);
    row.birdRegionRadius = birds["radius"].Number(1.0f, kMostSea);
    return row;
}

// Keeps the file beside its row, so the number check can still report against the field and name
// the other file of a twin.
struct ReadOcean {
    std::unique_ptr<DataFile> file;
    int number = 0;
    OceanRow row;
};

}  // namespace

std::vector<OceanRow> ReadOceanRows(std::vector<std::string>& problems) {
    std::vector<ReadOcean> oceans;
    for (const std::string& name : DataFile::List("oceans")) {
        ReadOcean ocean{DataFile::Read(name), 0, {}};
        ocean.row = ReadRow(*ocean.file, ocean.number);
        oceans.push_back(std::move(ocean));
    }
    // Goes straight to the caller's list, as there is no file to hold it.
    if (oceans.empty()) problems.emplace_back("data/oceans: no ocean file (ocean_1.json, ...)");
    // Stable, so files sharing a number keep their listed order and the later one is reported as
    // the twin.
    std::stable_sort(oceans.begin(), oceans.end(),
                     [](const ReadOcean& a, const ReadOcean& b) { return a.number < b.number; });
    // The map loads "Ocean " + the player's progress: the numbers are the
    // missions' order and must run from 1 without a gap or a twin. A file
    // with problems may hold no number of its own, so the run is checked
    // once every file reads.
    const bool allRead = std::all_of(oceans.begin(), oceans.end(), [](const ReadOcean& ocean) {
        return ocean.file->problems().empty();
    });
    for (std::size_t i = 0; allRead && i < oceans.size(); ++i) {
        const ReadOcean& ocean = oceans[i];
        // Counts on from the number before, not from the position, so one gap is reported once: 1,
        // 2, 4, 5 names only 4, with 3 as the missing number.
        const int expected = i == 0 ? 1 : oceans[i - 1].number + 1;
        const DataField number = ocean.file->top()["number"];
        if (i > 0 && ocean.number == oceans[i - 1].number) {
            number.Problem(std::to_string(ocean.number) + " is also the number of " +
                           oceans[i - 1].file->shownAs());
        } else if (ocean.number != expected) {
            number.Problem(std::to_string(ocean.number) +
                           " leaves a gap: no ocean has the number " + std::to_string(expected) +
                           " (the numbers run from 1 without a gap)");
        }
    }
    std::vector<OceanRow> rows;
    for (ReadOcean& ocean : oceans) {
        // Copied only now, so the problems added by the number check are included.
        problems.insert(problems.end(), ocean.file->problems().begin(),
                        ocean.file->problems().end());
        // Rows of files with problems are returned too, so the caller has to look at `problems`
        // before relying on them.
        rows.push_back(std::move(ocean.row));
    }
    return rows;
}
