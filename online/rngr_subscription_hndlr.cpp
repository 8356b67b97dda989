#include "online/rngr_subscription_hndlr.h"

#include "platform/log.h"
#include "platform/routine.h"
#include "platform/settings.h"

void RngrSubscriptionHndlr::Start() { StartRoutine("GetLink", GetLink()); }

// A request whose routine has stopped would finish unread.
void RngrSubscriptionHndlr::OnDisable() { request_.reset(); }

std::string RngrSubscriptionHndlr::KeyAddress(std::string_view endpoint) {
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.remove_suffix(1);
    return std::string(endpoint) + "/get_key.php?getKey=1";
}

Routine RngrSubscriptionHndlr::GetLink() {
    request_ = HttpRequest::Get(KeyAddress(Settings::GetString("keyEndpointUrl", "")));
    HttpRequest* request = request_.get();
    request->Send();
    co_await Until([request] { return request->isDone(); });
    if (request->isNetworkError() || request->isHttpError()) {
        Log::Debug("Ranger key request: ", request->error());
    } else {
        // Read as the endpoint's answer, and left there: the game has no use for it.
        [[maybe_unused]] const std::string& text = request->text();
        [[maybe_unused]] const auto bytes = request->data();
    }
    request_.reset();
}
