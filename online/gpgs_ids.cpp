/*
 * Looks up leaderboard identifiers in the settings at the time of the call, under a key spelled
 * like the method, with the built-in identifier passed as the default.
 */
#include "online/gpgs_ids.h"

#include "platform/settings.h"

std::string GPGSIds::leaderboard_whales_saved() {
    return Settings::GetString("leaderboard_whales_saved", "CgkIovela000000001");
}

std::string GPGSIds::leaderboard_whales_lost() {
    return Settings::GetString("leaderboard_whales_lost", "CgkIovela000000002");
}

std::string GPGSIds::leaderboard_damage_done_to_zoro() {
    return Settings::GetString("leaderboard_damage_done_to_zoro", "CgkIovela000000003");
}

std::string GPGSIds::leaderboard_zoro_banned() {
    return Settings::GetString("leaderboard_zoro_banned", "CgkIovela000000004");
}
