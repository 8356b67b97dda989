/*
 * Runs one GET from Send to a final state. Send checks the address, sets up a curl easy handle and
 * registers with the HttpSystem; curl then feeds the body to Write, and Finish turns curl's result
 * into flags and error text. A check that fails before registration ends the request at once
 * through Fail. The handle holds pointers into this object, so the object must stay alive until
 * Release has freed the handle.
 */
#include "engine/services/curl_http_request.h"

#include "engine/core/engine.h"
#include "engine/services/browser_url.h"
#include "engine/services/http_system.h"
#include "platform/log.h"

#include <curl/curl.h>

#include <string>
#include <utility>

CurlHttpRequest::CurlHttpRequest(std::string url) : url_(std::move(url)) {}

CurlHttpRequest::~CurlHttpRequest() { Release(); }

// Also works for a request never sent or already detached: each step is skipped when its pointer
// is null.
void CurlHttpRequest::Release() {
    // Cancelling: out of the multi handle first, then the transfer is freed.
    if (system_) system_->Remove(*this);
    system_ = nullptr;
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
}

void CurlHttpRequest::Fail(const std::string& why) {
    done_ = true;
    networkError_ = true;
    error_ = why;
}

void CurlHttpRequest::Abandon(const std::string& why) {
    // A request that has finished keeps its outcome.
    if (!done_) Fail(why);
}

void CurlHttpRequest::Send() {
    // easy_ stays set after a transfer ends, so a request is good for one send; done_ covers one
    // that failed before it had a handle.
    if (easy_ || done_) {
        Log::Warning("An HTTP request was sent twice; the second send is ignored.");
        return;
    }
    HttpSystem* system = Engine::HasCurrent() ? Engine::Current().GetSystem<HttpSystem>() : nullptr;
    // Only web addresses: a file:, ftp: or other address could read or reach
    // what the game has no business with.
    if (!IsOpenableUrl(url_)) {
        Fail("only http and https addresses are fetched");
        return;
    }
    if (!system) {
        Fail("no engine runs to carry the request");
        return;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        Fail("the request could not be made");
        return;
    }
    easy_ = easy;
    const HttpLimits& limits = system->limits;
    maxBody_ = limits.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // Every redirect must lead to https, even when the first address was http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttpRequest::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError_);
    system_ = system;
    system->Add(*this);
}

std::size_t CurlHttpRequest::Write(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<CurlHttpRequest*>(self);
    const std::size_t bytes = size * count;
    // The cap is inclusive: with a cap of 100 and 90 bytes held, 10 more fit and 11 abort.
    if (request.body_.size() + bytes > request.maxBody_) {
        // A short count makes curl abort the transfer with a write error.
        request.overCap_ = true;
        return 0;
    }
    request.body_.append(data, bytes);
    return bytes;
}

void CurlHttpRequest::Finish(int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    auto* easy = static_cast<CURL*>(easy_);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    done_ = true;
    if (code != CURLE_OK) {
        networkError_ = true;
        // Drops what had arrived, so a cut-off transfer is not taken for a whole reply.
        body_.clear();
        // Checked first, because curl itself would report only a write error.
        if (overCap_) {
            error_ = "the reply was larger than " + std::to_string(maxBody_) + " bytes";
        } else {
            error_ = curlError_[0] != '\0' ? std::string(curlError_)
                                           : std::string(curl_easy_strerror(code));
        }
        return;
    }
    // The transfer itself worked, so a 404 keeps its body and sets httpError_ but not
    // networkError_.
    if (responseCode_ >= 400) {
        httpError_ = true;
        error_ = "HTTP/" + std::to_string(responseCode_);
    }
}
