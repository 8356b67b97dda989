#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <string>
#include <vector>

class GameObject;
class Text;

// The games service's boards screen, drawn by the game: when the service is
// asked to show its boards it raises onShowBoards, and this screen lists each
// board with its best score. Sits on an object that stays active, so it hears
// the request while its panel is hidden.
class LeaderboardScreen : public Component {
public:
    struct BoardRow {
        // The board's identifier at the games service.
        std::string board;
        // Shows the board's best score; 0 for a board nobody has reported to.
        Ref<Text> bestTxt;
    };

    // Shown on request, hidden by its close button.
    Ref<GameObject> panel;
    std::vector<BoardRow> rows;

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();
};
