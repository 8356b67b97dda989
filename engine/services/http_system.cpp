/*
 * Moves HTTP transfers forward without blocking, through one curl multi handle. A request enters
 * active_ through Add, is advanced by Poll, and leaves when it completes, when Remove is called,
 * or when the system is destroyed. The list holds plain pointers and owns nothing, so a request
 * must be removed before it is destroyed.
 */
#include "engine/services/http_system.h"

#include "engine/core/engine.h"
#include "engine/services/curl_http_request.h"
#include "platform/log.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// curl's global set-up is not thread-safe and must precede every handle;
// the game's main thread does it once, before the first system.
void EnsureCurlGlobal() {
    // The static keeps the outcome of the single set-up call, so after a failure the error is
    // logged again for each later HttpSystem.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) Log::Error("The HTTP library could not start; every request will fail.");
}

}  // namespace

HttpSystem::HttpSystem() {
    EnsureCurlGlobal();
    multi_ = curl_multi_init();
}

HttpSystem::~HttpSystem() {
    // A request that outlives the engine must not reach back into it.
    for (CurlHttpRequest* request : std::exchange(active_, {})) {
        // active_ was emptied before the loop began, so a Remove made while a request is being
        // abandoned finds nothing and cannot disturb the iteration.
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), request->easy());
        request->Detach();
        request->Abandon("the game stopped before the request finished");
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpSystem::Add(CurlHttpRequest& request) {
    if (!multi_ || curl_multi_add_handle(static_cast<CURLM*>(multi_), request.easy()) != CURLM_OK) {
        request.Detach();
        request.Abandon("the request could not be started");
        return;
    }
    active_.push_back(&request);
}

void HttpSystem::Remove(CurlHttpRequest& request) {
    const auto found = std::find(active_.begin(), active_.end(), &request);
    // Removing a request that was refused by Add or has already finished does nothing.
    if (found == active_.end()) return;
    active_.erase(found);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), request.easy());
}

void HttpSystem::Poll() {
    if (!multi_ || active_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto found =
            std::find_if(active_.begin(), active_.end(), [&](const CurlHttpRequest* request) {
                return request->easy() == message->easy_handle;
            });
        if (found == active_.end()) continue;
        CurlHttpRequest* request = *found;
        // Copied out before Remove, because curl's message does not survive
        // curl_multi_remove_handle.
        const int code = message->data.result;
        // Unregistered before it is told, so its completion may destroy it.
        Remove(*request);
        request->Detach();
        request->Finish(code);
    }
}

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    return std::make_unique<CurlHttpRequest>(std::move(url));
}
