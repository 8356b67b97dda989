#pragma once

#include "platform/component.h"
#include "platform/http.h"
#include "platform/scene.h"

#include <memory>
#include <string>
#include <string_view>

// Asks the organisation's key endpoint for a key, once per start of its
// object, in the background. The reply is read and not used: nothing is
// stored, shown, sent on or logged of it. A failure is one debug line.
class RngrSubscriptionHndlr : public Component {
public:
    void Start() override;
    void OnDisable() override;

    Routine GetLink();

    // `endpoint` (scheme and host, maybe a path) joined to "get_key.php" with
    // exactly one "/", then the query "?getKey=1".
    static std::string KeyAddress(std::string_view endpoint);

private:
    // Owned while it runs; dropping it cancels the request.
    std::unique_ptr<HttpRequest> request_;
};
