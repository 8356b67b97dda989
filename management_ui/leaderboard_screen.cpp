/*
 * Fills its rows from the games service's scores each time onShowBoards is raised, then shows the
 * panel, so the numbers date from the last request.
 */
#include "management_ui/leaderboard_screen.h"

#include "platform/game_object.h"
#include "platform/games_service.h"
#include "platform/text_format.h"
#include "platform/ui.h"

#include <cstdint>

void LeaderboardScreen::Awake() {
    GamesService::Current().onShowBoards.AddListener(this, &LeaderboardScreen::Show);
}

void LeaderboardScreen::OnDestroy() {
    // The listener holds this object's address, so it must go before the object does.
    GamesService::Current().onShowBoards.RemoveListener(this, &LeaderboardScreen::Show);
}

void LeaderboardScreen::Show() {
    const std::vector<GamesService::BoardScore> boards = GamesService::Current().Boards();
    for (const BoardRow& row : rows) {
        // Reset for each row, so a board missing from the answer shows 0.
        std::int64_t best = 0;
        for (const GamesService::BoardScore& score : boards) {
            if (score.board == row.board) best = score.best;
        }
        if (row.bestTxt) row.bestTxt->text = TextFormat::Integer(best);
    }
    if (panel) panel->SetActive(true);
}

void LeaderboardScreen::Hide() {
    if (panel) panel->SetActive(false);
}
