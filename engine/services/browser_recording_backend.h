#pragma once

#include "engine/services/browser_backend.h"

#include <string>
#include <vector>

// Opens nothing and writes down every address, in order: the default backend of
// tests and headless runs. Reach it through the running engine:
//     Engine::Current().GetSystem<BrowserSystem>()->recording()
class RecordingBrowserBackend final : public BrowserBackend {
public:
    void Open(const std::string& url) override { opened_.push_back(url); }
    const std::vector<std::string>& opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};
