#pragma once

#include <memory>
#include <string>

// The game's side of the games service's leaderboards: signs the player in,
// refuses to report while nobody is signed in, and reports each stored running
// total to its own board, so a report after a sign-in carries everything earned
// offline. A plain object for the whole run of the process.
//
// The service belongs to the running engine and is looked up on every call,
// never kept: engines come and go (a restart, a test) while this object stays.
class LBManager {
public:
    // The single instance, created on first use.
    static LBManager& Instance();

    LBManager(const LBManager&) = delete;
    LBManager& operator=(const LBManager&) = delete;

    // Starts a sign-in unless one runs or has succeeded; the answer arrives on a
    // later frame. A failure is retried only by calling this again.
    void Authenticate();
    // The service's local user is signed in.
    bool Authenticated() const;
    // A sign-in has been asked for and has not answered yet.
    bool Authenticating() const;
    void SignOut();
    // Opens the service's boards screen; does nothing while signed out.
    void ShowLeaderboardUI();

    // Each reports its stored total ("TotalWhalesSaved", "TotalWhalesLost",
    // "TotalZORODamage", "ZOROBanTimeScore") to its board, or logs the warning
    // "Not reporting score, auth not" while signed out.
    void PostScoreToWhalesSaved();
    void PostScoreToWhalesLost();
    void PostScoreToZORODamaged();
    void PostScoreToZOROBanned();
    // Damage, lost and saved, in that order.
    void ReportAllProgress();

private:
    // Identity of one sign-in request. The service holds it inside the request's
    // completion; when the service goes away with its engine without answering,
    // the request expires instead of leaving a sign-in running for ever.
    struct SignInRequest {};

    LBManager() = default;
    // Reports the stored total that `readTotal` reads to the board `board` names.
    void PostScore(int (*readTotal)(), std::string (*board)()) const;

    static inline std::unique_ptr<LBManager> sInstance;
    int mLevel = 0;  // no operation reads it yet
    bool mAuthenticating = false;
    std::weak_ptr<SignInRequest> pendingSignIn_;
};
