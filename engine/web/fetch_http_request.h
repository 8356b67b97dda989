#pragma once

#include "platform/http.h"

#include <span>
#include <string>

struct emscripten_fetch_t;

// One GET on the browser's fetch, under the game's limits: http(s) only, the
// whole request in the total time, the body no larger than the cap. The
// browser answers between frames, so a request is done on a later frame, as
// on the desktop. A server that does not allow this page's origin answers as
// no answer at all: a network error like any other.
class FetchHttpRequest final : public HttpRequest {
public:
    explicit FetchHttpRequest(std::string url);
    ~FetchHttpRequest() override;
    FetchHttpRequest(const FetchHttpRequest&) = delete;
    FetchHttpRequest& operator=(const FetchHttpRequest&) = delete;

    void Send() override;
    bool isDone() const override { return done_; }
    bool isNetworkError() const override { return networkError_; }
    bool isHttpError() const override { return httpError_; }
    long responseCode() const override { return responseCode_; }
    const std::string& error() const override { return error_; }
    const std::string& text() const override { return body_; }
    std::span<const unsigned char> data() const override {
        return {reinterpret_cast<const unsigned char*>(body_.data()), body_.size()};
    }

private:
    static void Succeeded(emscripten_fetch_t* fetch);
    static void Failed(emscripten_fetch_t* fetch);
    static void Progressed(emscripten_fetch_t* fetch);
    void Fail(const std::string& why);
    // Ends the browser's side of the request; no callback reaches this one after.
    void Close();

    std::string url_;
    emscripten_fetch_t* fetch_ = nullptr;  // while under way
    unsigned long long maxBody_ = 0;
    bool started_ = false;
    bool done_ = false;
    bool networkError_ = false;
    bool httpError_ = false;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
};
