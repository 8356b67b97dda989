#pragma once

#include <string>

// The games service's identifiers of the game's four leaderboards. The service
// issues them, so they are settings; the built-in values match content/settings.json.
class GPGSIds {
public:
    GPGSIds() = delete;

    static std::string leaderboard_whales_saved();
    static std::string leaderboard_whales_lost();
    static std::string leaderboard_damage_done_to_zoro();
    static std::string leaderboard_zoro_banned();
};
