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
    request_->Send();
    // Read through the member, never a copy of the pointer: disabling the
    // handler alone drops the request while this routine lives on.
    co_await Until([this] { return !request_ || request_->isDone(); });
    if (!request_) co_return;
    if (request_->isNetworkError() || request_->isHttpError()) {
        Log::Debug("Ranger key request: ", request_->error());
    } else {
        // Read as the endpoint's answer, and left there: the game has no use for it.
        [[maybe_unused]] const std::string& text = request_->text();
        [[maybe_unused]] const auto bytes = request_->data();
    }
    request_.reset();
}
