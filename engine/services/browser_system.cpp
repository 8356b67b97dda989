/*
 * Carries the static Browser and Application calls to the running engine's BrowserSystem, looked
 * up afresh on each call. An address must pass IsOpenableUrl before the backend sees it. With no
 * engine, opening only logs a warning, Quit does nothing and quitRequested answers false.
 */
#include "engine/services/browser_system.h"

#include "engine/core/engine.h"
#include "engine/services/browser_recording_backend.h"
#include "engine/services/browser_url.h"
#include "platform/device.h"
#include "platform/log.h"

#include <string>
#include <utility>

namespace {

// Null when there is no system to ask, so callers test the result.
BrowserSystem* Running() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<BrowserSystem>() : nullptr;
}

}  // namespace

// backend_ is never null after this, so Open and BeginFrame dereference it unchecked.
BrowserSystem::BrowserSystem(std::unique_ptr<BrowserBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<RecordingBrowserBackend>()) {}

void BrowserSystem::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open \"", PrintableForLog(url),
                     "\" in the browser: only http and https addresses with a host are opened.");
        return;
    }
    backend_->Open(std::string(url));
}

RecordingBrowserBackend* BrowserSystem::recording() {
    return dynamic_cast<RecordingBrowserBackend*>(backend_.get());
}

void Browser::OpenURL(std::string_view url) {
    if (BrowserSystem* browser = Running()) {
        browser->Open(url);
    } else {
        Log::Warning("No engine runs; \"", PrintableForLog(url), "\" is not opened.");
    }
}

void Application::Quit() {
    if (BrowserSystem* browser = Running()) browser->RequestQuit();
}

bool Application::quitRequested() {
    const BrowserSystem* browser = Running();
    return browser && browser->quitRequested();
}
