#pragma once

#include "engine/core/engine_system.h"

#include <cstddef>
#include <vector>

class CurlHttpRequest;

// The limits every request runs under. The defaults are the game's; tests
// shorten the times to see them cut a request off.
struct HttpLimits {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    std::size_t maxBodyBytes = std::size_t{64} * 1024;
    long maxRedirects = 5;
};

// Runs the game's HTTP requests (platform/http.h) on one curl multi handle,
// advanced once a frame without waiting, so a slow or absent network never
// holds the frame up. Requests register while sent and unregister when done
// or destroyed; a request still running when the system goes is failed.
class HttpSystem final : public EngineSystem {
public:
    HttpSystem();
    ~HttpSystem() override;
    HttpSystem(const HttpSystem&) = delete;
    HttpSystem& operator=(const HttpSystem&) = delete;

    void BeginFrame() override { Poll(); }
    // Moves every transfer on and finishes the completed ones.
    void Poll();

    HttpLimits limits;

    // For CurlHttpRequest.
    void Add(CurlHttpRequest& request);
    void Remove(CurlHttpRequest& request);
    int activeCount() const { return static_cast<int>(active_.size()); }

private:
    void* multi_ = nullptr;  // CURLM*
    std::vector<CurlHttpRequest*> active_;
};
