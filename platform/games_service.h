#pragma once

#include "platform/event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The games service: signing in, scores on leaderboards, the boards screen.
// Our service is local: boards are kept in the data directory, the highest score
// per board counting, as an online service ranks them. Completions arrive
// through the frame loop, on a later frame, never inside the call.
class GamesService {
public:
    struct BoardScore {
        std::string board;  // the board's identifier
        std::int64_t best = 0;
        bool operator==(const BoardScore&) const = default;
    };

    virtual ~GamesService() = default;

    // Signs the local user in; `done` gets the outcome on a later frame.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Reports `score` to `board`; `done` gets whether the service took it.
    virtual void ReportScore(std::int64_t score, std::string_view board,
                             std::function<void(bool accepted)> done) = 0;
    // Asks for the boards screen; the game's UI listens to onShowBoards and draws it.
    virtual void ShowLeaderboardUI() = 0;
    virtual void SignOut() = 0;
    // Every board with its best score, by identifier.
    virtual std::vector<BoardScore> Boards() const = 0;

    Event<> onShowBoards;

    // The service of the running engine.
    static GamesService& Current();
};
