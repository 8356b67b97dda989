#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

// An HTTP GET that never blocks the frame: sent at once, polled by the engine
// once a frame, and done on a later frame. Only http and https addresses are
// fetched; a redirect may only lead to https, at most five times. The
// connection gets 10 seconds, the whole request 30, the body at most 64 KiB,
// and TLS certificates are always verified. Destroying the request cancels it.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;

    // A request for `url`, not yet sent.
    static std::unique_ptr<HttpRequest> Get(std::string url);

    // Sends it. An address that is not http(s) is never fetched: the request
    // is done at once, as a network error.
    virtual void Send() = 0;
    virtual bool isDone() const = 0;
    // No answer: refused address, no network, timeout, too many redirects, a
    // body past the cap.
    virtual bool isNetworkError() const = 0;
    // An answer with a status of 400 or more.
    virtual bool isHttpError() const = 0;
    virtual long responseCode() const = 0;
    // Why it failed; empty on success.
    virtual const std::string& error() const = 0;
    virtual const std::string& text() const = 0;
    virtual std::span<const unsigned char> data() const = 0;
};
