/*
 * Signs the player in to the games service and reports running totals to its leaderboards. One
 * instance, made on first use, tracks the pending sign-in through a token it shares with the
 * completion callback, which ignores an answer to any other request. Scores pass through
 * PostScore, which sends nothing until the player is authenticated.
 */
#include "online/lb_manager.h"

#include "online/gpgs_ids.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "progress/global_functions.h"

#include <cstdint>
#include <utility>

LBManager& LBManager::Instance() {
    if (!sInstance) sInstance.reset(new LBManager());
    return *sInstance;
}

bool LBManager::Authenticated() const { return GamesService::Current().IsAuthenticated(); }

// The flag alone is not enough: the callback owns the token, so if the service drops the callback
// unanswered, the token expires and a new sign-in may start.
bool LBManager::Authenticating() const { return mAuthenticating && !pendingSignIn_.expired(); }

void LBManager::Authenticate() {
    if (Authenticated() || Authenticating()) {
        Log::Warning("Ignoring repeated call to Authenticate().");
        return;
    }
    auto request = std::make_shared<SignInRequest>();
    pendingSignIn_ = request;
    mAuthenticating = true;
    // The completion touches only this process-wide object and the log, so it
    // is safe whenever the service delivers it.
    GamesService::Current().Authenticate([request = std::move(request)](bool success) {
        LBManager& manager = Instance();
        if (manager.pendingSignIn_.lock() != request) return;  // an abandoned request
        manager.mAuthenticating = false;
        manager.pendingSignIn_.reset();
        if (success) {
            Log::Debug("Login successful!");
        } else {
            Log::Warning("Failed to sign in with Google Play Games.");
        }
    });
}

void LBManager::SignOut() { GamesService::Current().SignOut(); }

void LBManager::ShowLeaderboardUI() {
    if (Authenticated()) GamesService::Current().ShowLeaderboardUI();
}

// Takes functions rather than values, so the total and the board's identifier are read only once
// the sign-in check has passed.
void LBManager::PostScore(int (*readTotal)(), std::string (*board)()) const {
    if (!Authenticated()) {
        Log::Warning("Not reporting score, auth not");
        return;
    }
    // A report the service turns down is not retried: the next one carries the
    // whole running total anyway.
    GamesService::Current().ReportScore(static_cast<std::int64_t>(readTotal()), board(),
                                        [](bool) {});
}

void LBManager::PostScoreToWhalesSaved() {
    PostScore(&GlobalFunctions::GetWhalesSaved, &GPGSIds::leaderboard_whales_saved);
}

void LBManager::PostScoreToWhalesLost() {
    PostScore(&GlobalFunctions::GetWhalesLost, &GPGSIds::leaderboard_whales_lost);
}

void LBManager::PostScoreToZORODamaged() {
    PostScore(&GlobalFunctions::GetZORODamage, &GPGSIds::leaderboard_damage_done_to_zoro);
}

void LBManager::PostScoreToZOROBanned() {
    PostScore(&GlobalFunctions::GetZOROBanTimeScore, &GPGSIds::leaderboard_zoro_banned);
}

// Each post checks the sign-in for itself, so a signed-out call logs three warnings and sends
// nothing.
void LBManager::ReportAllProgress() {
    PostScoreToZORODamaged();
    PostScoreToWhalesLost();
    PostScoreToWhalesSaved();
}
