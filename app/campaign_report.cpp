/*
 * Builds the report of a campaign run as one JSON object by appending text piece by piece. The
 * run's strings pass through JsonQuoted, which brings its own quotes, while the helpers here
 * format times, hashes and whole missions. Separators go before each element but the first, so an
 * empty list comes out as [] with no stray comma.
 */
#include "app/campaign_report.h"

#include "app/json_text.h"

#include <cinttypes>
#include <cstdio>

namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

// Quoted because many JSON readers keep numbers as doubles, which lose digits of integers above
// 2^53. Zero padding fixes the width at 16 digits: 255 gives "00000000000000ff".
std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "\"%016" PRIx64 "\"", value);
    return text;
}

std::string LevelsJson(const ShipLevels& levels) {
    // Matched to ShipLevels by position alone: reordering or extending that array needs the same
    // change here, or levels get the wrong name or index past the end.
    static constexpr const char* kNames[] = {"mainGun", "sideGuns", "rearGuns", "missile",
                                             "speed",   "handling", "armor"};
    std::string json = "{";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        json += (i ? ", \"" : "\"") + std::string(kNames[i]) + "\": " + std::to_string(levels[i]);
    }
    return json + "}";
}

std::string MissionJson(const CampaignMission& mission) {
    // Tested before won, which is also false for an undecided mission.
    const char* result = !mission.decided ? "undecided" : mission.won ? "won" : "lost";
    return "{\"at\": " + Seconds(mission.takenAt) + ", \"ocean\": " + JsonQuoted(mission.ocean) +
           ", \"scene\": " + JsonQuoted(mission.scene) +
           ", \"upgrades\": " + LevelsJson(mission.levels) + ", \"result\": \"" + result +
           "\", \"rule\": " + JsonQuoted(MissionRuleName(mission.rule)) +
           ", \"missionSeconds\": " + Seconds(mission.missionSeconds) +
           ", \"hash\": " + Hex(mission.hash) + "}";
}

}  // namespace

std::string CampaignReportJson(const CampaignRun& run, std::uint32_t seed) {
    std::string json = "{\"seed\": " + std::to_string(seed) +
                       ", \"outcome\": " + JsonQuoted(run.outcome) +
                       ", \"seconds\": " + Seconds(run.seconds);
    json += ",\n \"milestones\": [";
    for (std::size_t i = 0; i < run.milestones.size(); ++i) {
        const CampaignMilestone& milestone = run.milestones[i];
        json += (i ? ",\n  " : "\n  ") + std::string("{\"at\": ") + Seconds(milestone.at) +
                ", \"what\": " + JsonQuoted(milestone.what);
        // Without a detail the key is left out, so a reader must treat it as optional.
        if (!milestone.detail.empty()) json += ", \"detail\": " + JsonQuoted(milestone.detail);
        json += "}";
    }
    json += "],\n \"missions\": [";
    for (std::size_t i = 0; i < run.missions.size(); ++i) {
        json += (i ? ",\n  " : "\n  ") + MissionJson(run.missions[i]);
    }
    // [minute, money, gems], one a game minute.
    json += "],\n \"economy\": [";
    for (std::size_t i = 0; i < run.economy.size(); ++i) {
        const CampaignSample& sample = run.economy[i];
        json += (i ? ", [" : "[") + std::to_string(sample.minute) + ", " +
                std::to_string(sample.money) + ", " + std::to_string(sample.gems) + "]";
    }
    json += "],\n \"deadEnds\": [";
    for (std::size_t i = 0; i < run.deadEnds.size(); ++i) {
        json += (i ? ", " : "") + std::string("{\"from\": ") + Seconds(run.deadEnds[i].from) +
                ", \"to\": " + Seconds(run.deadEnds[i].to) + "}";
    }
    // With no missions this is the chain's nonzero starting value.
    return json + "],\n \"missionChain\": " + Hex(run.missionChain) + "}";
}
