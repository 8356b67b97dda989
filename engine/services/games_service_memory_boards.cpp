/*
 * Keeps the highest score of each board in a map, whose key order gives Boards its sorting.
 */
#include "engine/services/games_service_memory_boards.h"

bool MemoryGamesServiceBoards::Report(std::string_view board, std::int64_t score) {
    auto found = best_.find(board);
    // A board's first score is kept even when zero or negative.
    if (found == best_.end()) {
        best_.emplace(std::string(board), score);
    } else if (score > found->second) {
        found->second = score;
    }
    return true;
}

std::vector<GamesService::BoardScore> MemoryGamesServiceBoards::Boards() const {
    std::vector<GamesService::BoardScore> boards;
    boards.reserve(best_.size());
    for (const auto& [board, best] : best_) boards.push_back({board, best});
    return boards;
}
