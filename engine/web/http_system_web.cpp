#include "engine/services/http_system.h"
#include "engine/web/fetch_http_request.h"

#include <memory>
#include <utility>

// The browser runs every request itself and answers between frames: there is
// no transfer to move on, and a request closes its own fetch when it goes.
HttpSystem::HttpSystem() = default;

HttpSystem::~HttpSystem() = default;

void HttpSystem::Poll() {}

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    return std::make_unique<FetchHttpRequest>(std::move(url));
}
