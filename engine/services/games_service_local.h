#pragma once

#include "engine/core/engine_system.h"
#include "engine/services/games_service_boards.h"
#include "engine/services/next_frame_calls.h"
#include "platform/games_service.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// The games service of the running engine (GamesService::Current()): a local
// user who signs in at once unless the service is offline, and boards kept by a
// GamesServiceBoards. Every completion is queued and handed back at the start of
// a later frame, never inside the call that asked, as an online service would.
class LocalGamesService final : public GamesService, public EngineSystem {
public:
    // `offline`: every sign-in fails (tests, and players who want no service).
    LocalGamesService(std::unique_ptr<GamesServiceBoards> boards, bool offline);

    void Authenticate(std::function<void(bool success)> done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    void ReportScore(std::int64_t score, std::string_view board,
                     std::function<void(bool accepted)> done) override;
    void ShowLeaderboardUI() override;
    void SignOut() override;
    std::vector<BoardScore> Boards() const override { return boards_->Boards(); }

    void BeginFrame() override;
    void SceneLoaded() override { boards_->Settle(); }

    bool offline() const { return offline_; }
    // Applies to sign-ins asked from now on.
    void SetOffline(bool offline) { offline_ = offline; }
    // Completions waiting for a later frame.
    int pendingCount() const { return pending_.pendingCount(); }

private:
    void Later(std::function<void()> deliver);

    std::unique_ptr<GamesServiceBoards> boards_;
    bool offline_ = false;
    bool signedIn_ = false;
    // Bumped by SignOut, so a sign-in asked before it cannot sign the user back in.
    std::uint64_t session_ = 0;
    NextFrameCalls pending_;
};

class Prefs;
class SettingsSystem;

// The games service an engine starts with: boards in `boardsFile`, else in
// games.sqlite beside `prefs` when the store is a file, else in memory; offline
// when the setting "gamesServiceOffline" is true.
std::unique_ptr<LocalGamesService> MakeLocalGamesService(const std::filesystem::path& boardsFile,
                                                         const Prefs& prefs,
                                                         const SettingsSystem& settings);
