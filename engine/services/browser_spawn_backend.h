#pragma once

#include "engine/services/browser_backend.h"

#include <string>
#include <sys/types.h>
#include <vector>

// Opens addresses in the desktop's browser by starting `xdg-open <url>` with
// posix_spawnp: an argument vector, never a shell, and no waiting for it.
// Children that have ended are reaped on each Poll (once a frame), so none is
// left a zombie while the game runs; any still running when the backend goes
// are left to the system, which reaps them when the game exits.
class SpawnBrowserBackend final : public BrowserBackend {
public:
    ~SpawnBrowserBackend() override;

    void Open(const std::string& url) override;
    void Poll() override;

    int runningCount() const { return static_cast<int>(children_.size()); }

private:
    std::vector<pid_t> children_;
};
