#pragma once

#include <string>

// Where Browser::OpenURL hands an address it has accepted: the desktop's
// browser in the game, a list in tests and headless runs. Only addresses that
// passed IsOpenableUrl (engine/browser_url.h) reach a backend.
class BrowserBackend {
public:
    virtual ~BrowserBackend() = default;
    virtual void Open(const std::string& url) = 0;
    // Once a frame, for the backend's own bookkeeping.
    virtual void Poll() {}
};
