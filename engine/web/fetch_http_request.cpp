#include "engine/web/fetch_http_request.h"

#include "engine/core/engine.h"
#include "engine/services/browser_url.h"
#include "engine/services/http_system.h"
#include "platform/log.h"

#include <cstring>
#include <emscripten/fetch.h>
#include <utility>

namespace {

std::string TooLarge(unsigned long long cap) {
    return "the reply was larger than " + std::to_string(cap) + " bytes";
}

}  // namespace

FetchHttpRequest::FetchHttpRequest(std::string url) : url_(std::move(url)) {}

FetchHttpRequest::~FetchHttpRequest() { Close(); }

void FetchHttpRequest::Close() {
    emscripten_fetch_t* fetch = std::exchange(fetch_, nullptr);
    if (!fetch) return;
    // Closing a fetch under way reports it failed, at once: to no one.
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
}

void FetchHttpRequest::Fail(const std::string& why) {
    done_ = true;
    networkError_ = true;
    body_.clear();
    error_ = why;
}

void FetchHttpRequest::Send() {
    if (started_ || done_) {
        Log::Warning("An HTTP request was sent twice; the second send is ignored.");
        return;
    }
    started_ = true;
    HttpSystem* system = Engine::HasCurrent() ? Engine::Current().GetSystem<HttpSystem>() : nullptr;
    // Only web addresses: the page could otherwise be asked for its own files.
    if (!IsOpenableUrl(url_)) {
        Fail("only http and https addresses are fetched");
        return;
    }
    if (!system) {
        Fail("no engine runs to carry the request");
        return;
    }
    const HttpLimits& limits = system->limits;
    maxBody_ = limits.maxBodyBytes;
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser keeps the connection's own time to itself: the whole
    // request's limit covers both.
    attributes.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeoutMs);
    attributes.userData = this;
    attributes.onsuccess = &FetchHttpRequest::Succeeded;
    attributes.onerror = &FetchHttpRequest::Failed;
    attributes.onprogress = &FetchHttpRequest::Progressed;
    fetch_ = emscripten_fetch(&attributes, url_.c_str());
    if (!fetch_) Fail("the request could not be started");
}

void FetchHttpRequest::Succeeded(emscripten_fetch_t* fetch) {
    auto* self = static_cast<FetchHttpRequest*>(fetch->userData);
    if (!self) return;
    self->responseCode_ = fetch->status;
    if (fetch->numBytes > self->maxBody_) {
        self->Fail(TooLarge(self->maxBody_));
    } else {
        self->done_ = true;
        self->body_.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        if (self->responseCode_ >= 400) {
            self->httpError_ = true;
            self->error_ = "HTTP/" + std::to_string(self->responseCode_);
        }
    }
    self->Close();
}

void FetchHttpRequest::Failed(emscripten_fetch_t* fetch) {
    auto* self = static_cast<FetchHttpRequest*>(fetch->userData);
    if (!self) return;
    self->responseCode_ = fetch->status;
    if (fetch->status >= 400) {
        // An answer, only an unwelcome one: as the desktop reports it.
        self->done_ = true;
        self->httpError_ = true;
        self->error_ = "HTTP/" + std::to_string(fetch->status);
    } else {
        // The browser tells a page no more than this: no network, a timeout
        // and a server that refuses the page's origin all look the same.
        static bool explained = false;
        if (!explained) {
            explained = true;
            Log::Warning("The browser gave no answer for ", self->url_,
                         ": offline, timed out, or the server does not serve this page's "
                         "origin. Later failures are not logged.");
        }
        self->Fail("no answer from " + self->url_);
    }
    self->Close();
}

void FetchHttpRequest::Progressed(emscripten_fetch_t* fetch) {
    auto* self = static_cast<FetchHttpRequest*>(fetch->userData);
    if (!self) return;
    const unsigned long long received = fetch->dataOffset + fetch->numBytes;
    if (fetch->totalBytes <= self->maxBody_ && received <= self->maxBody_) return;
    self->Close();
    self->Fail(TooLarge(self->maxBody_));
}
