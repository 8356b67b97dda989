#pragma once

#include "engine/services/browser_backend.h"

#include <string>

// Opens addresses in a new tab of the browser the game runs in. The page
// opens it while the browser still counts the player's tap as the reason
// (a tab opened without one is blocked), and without a way back to the game's
// page from the new tab.
class BrowserTabBackend final : public BrowserBackend {
public:
    void Open(const std::string& url) override;
};
