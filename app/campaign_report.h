#pragma once

#include "app/campaign_player.h"

#include <cstdint>
#include <string>

// The campaign as one JSON document: how it ended and when, the milestones
// with their game seconds, every mission with its ocean, the ship's upgrade
// levels, its result and rule and hash, money and gems each game minute, the
// dead ends, and the chain of the missions' hashes.
std::string CampaignReportJson(const CampaignRun& run, std::uint32_t seed);
