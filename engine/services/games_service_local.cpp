/*
 * Answers like an online service while working on local boards. Requests queue their completions
 * in pending_, and BeginFrame runs those that are due, so an answer arrives after the asking call
 * has returned. session_ ties a sign-in to the period in which it was asked. MakeLocalGamesService
 * chooses between file and memory boards.
 */
#include "engine/services/games_service_local.h"

#include "engine/core/engine.h"
#include "engine/services/games_service_memory_boards.h"
#include "engine/services/games_service_sqlite_boards.h"
#include "engine/services/settings_system.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/log.h"
#include "platform/time.h"

#include <string>
#include <utility>

namespace {

// Beside the progress store (progress.sqlite) in the data folder.
constexpr const char* kBoardsFileName = "games.sqlite";

}  // namespace

LocalGamesService::LocalGamesService(std::unique_ptr<GamesServiceBoards> boards, bool offline)
    : boards_(boards ? std::move(boards) : std::make_unique<MemoryGamesServiceBoards>()),
      offline_(offline) {}

void LocalGamesService::Later(std::function<void()> deliver) { pending_.Add(std::move(deliver)); }

void LocalGamesService::Authenticate(std::function<void(bool success)> done) {
    // Read when asked, not when answered, so SetOffline does not affect a sign-in already queued.
    const bool success = !offline_;
    const std::uint64_t session = session_;
    // Asked in session 0 and followed by SignOut, which makes it 1, the answer finds the two
    // unequal and reports failure.
    Later([this, success, session, done = std::move(done)] {
        // A sign-out after the request wins over its late answer.
        const bool signedIn = success && session == session_;
        // Only success writes signedIn_: a failed attempt does not sign out a user who is already
        // in.
        if (signedIn) signedIn_ = true;
        if (!signedIn)
            Log::Debug("Games service: sign-in failed (offline or signed out meanwhile).");
        if (done) done(signedIn);
    });
}

void LocalGamesService::ReportScore(std::int64_t score, std::string_view board,
                                    std::function<void(bool accepted)> done) {
    // The score is settled during this call and only the answer waits, so signing out before the
    // next frame does not change it.
    bool accepted = false;
    if (!signedIn_) {
        Log::Debug("Games service: a score for \"", board, "\" was refused: not signed in.");
    } else if (board.empty()) {
        Log::Warning("A score of ", score,
                     " was reported to a board with no identifier; it is ignored.");
    } else {
        accepted = boards_->Report(board, score);
    }
    Later([accepted, done = std::move(done)] {
        if (done) done(accepted);
    });
}

// Shows nothing itself; it raises onShowBoards for whoever listens, and does nothing when signed
// out.
void LocalGamesService::ShowLeaderboardUI() {
    if (signedIn_) onShowBoards.Raise();
}

void LocalGamesService::SignOut() {
    signedIn_ = false;
    // Turns down queued sign-ins only; queued score answers still arrive unchanged.
    ++session_;
}

void LocalGamesService::BeginFrame() {
    // Completions may ask for more; those wait for a later frame.
    pending_.RunDue();
}

GamesService& GamesService::Current() {
    if (Engine::HasCurrent()) {
        if (auto* service = Engine::Current().GetSystem<LocalGamesService>()) return *service;
    }
    // Without an engine there are no frames to deliver on: an offline service
    // whose answers never come, rather than a crash.
    static LocalGamesService detached(nullptr, true);
    Log::Error("The games service was asked for while no engine runs; nothing will answer.");
    return detached;
}

std::unique_ptr<LocalGamesService> MakeLocalGamesService(const std::filesystem::path& boardsFile,
                                                         const Prefs& prefs,
                                                         const SettingsSystem& settings) {
    std::filesystem::path file = boardsFile;
    if (file.empty()) {
        // Only a SQLite store has a folder to share: save/progress.sqlite leads to
        // save/games.sqlite. With other stores the path stays empty and the boards go to memory.
        if (const auto* stored = dynamic_cast<const SqlitePrefs*>(&prefs)) {
            file = stored->file().parent_path() / kBoardsFileName;
        }
    }
    std::unique_ptr<GamesServiceBoards> boards;
    if (file.empty()) {
        boards = std::make_unique<MemoryGamesServiceBoards>();
    } else {
        boards = OpenGamesServiceBoards(file);
    }
    // The setting is read once, here; a later change has to go through SetOffline.
    return std::make_unique<LocalGamesService>(std::move(boards),
                                               settings.GetBool("gamesServiceOffline", false));
}
