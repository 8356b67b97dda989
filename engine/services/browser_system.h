#pragma once

#include "engine/core/engine_system.h"
#include "engine/services/browser_backend.h"

#include <memory>
#include <string_view>

class RecordingBrowserBackend;

// The device's ways out of the game: handing an address to the browser
// (Browser::OpenURL) and the app's quit request (Application::Quit), which the
// app's loop reads after each frame. One per engine, so a new engine starts
// with no quit requested.
class BrowserSystem final : public EngineSystem {
public:
    // A RecordingBrowserBackend when `backend` is empty.
    explicit BrowserSystem(std::unique_ptr<BrowserBackend> backend);

    void BeginFrame() override { backend_->Poll(); }

    // Refuses, with a warning, an address that is not an openable http(s) one.
    void Open(std::string_view url);

    BrowserBackend& backend() { return *backend_; }
    // The recording backend, or nullptr when a real browser opens addresses.
    RecordingBrowserBackend* recording();

    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

private:
    std::unique_ptr<BrowserBackend> backend_;
    bool quitRequested_ = false;
};
