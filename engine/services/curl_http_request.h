#pragma once

#include "platform/http.h"

#include <cstddef>
#include <span>
#include <string>

class HttpSystem;

// One GET on curl's easy interface, driven by the HttpSystem's multi handle.
// The body is kept up to the system's cap; past it the transfer is aborted.
class CurlHttpRequest final : public HttpRequest {
public:
    explicit CurlHttpRequest(std::string url);
    ~CurlHttpRequest() override;
    CurlHttpRequest(const CurlHttpRequest&) = delete;
    CurlHttpRequest& operator=(const CurlHttpRequest&) = delete;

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

    // For HttpSystem.
    void* easy() const { return easy_; }
    void Finish(int curlCode);
    void Abandon(const std::string& why);
    // The system is gone; nothing to unregister from.
    void Detach() { system_ = nullptr; }

private:
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self);
    void Fail(const std::string& why);
    void Release();

    std::string url_;
    HttpSystem* system_ = nullptr;  // set while registered
    void* easy_ = nullptr;          // CURL*
    std::size_t maxBody_ = 0;
    bool overCap_ = false;
    char curlError_[256] = {};
    bool done_ = false;
    bool networkError_ = false;
    bool httpError_ = false;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
};
