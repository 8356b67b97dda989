#pragma once

#include "platform/games_service.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Where the local games service keeps its boards: the best score of each, as
// an online service ranks them. Implementations never throw.
class GamesServiceBoards {
public:
    virtual ~GamesServiceBoards() = default;
    // Keeps `score` on `board` if it beats the board's best (or the board is new).
    // False when the score could not be saved; it still counts for this session.
    virtual bool Report(std::string_view board, std::int64_t score) = 0;
    // Every board with its best, sorted by identifier.
    virtual std::vector<GamesService::BoardScore> Boards() const = 0;
    // A quiet moment of play (a scene change): a file keeps its last good copy.
    virtual void Settle() {}
};
