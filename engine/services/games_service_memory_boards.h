#pragma once

#include "engine/services/games_service_boards.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Boards kept in memory only: for tests, and the fallback when the boards file
// cannot be opened.
class MemoryGamesServiceBoards final : public GamesServiceBoards {
public:
    bool Report(std::string_view board, std::int64_t score) override;
    std::vector<GamesService::BoardScore> Boards() const override;

private:
    std::map<std::string, std::int64_t, std::less<>> best_;
};
