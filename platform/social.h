#pragma once

#include "platform/event.h"

#include <functional>
#include <string>

// The social network: a feed share with a completion. Our service is local:
// its dialog is drawn by the game (onShowShareDialog), the player's answer
// comes back through CompleteShare, and posts are kept in the data folder.
// Completions arrive through the frame loop, never inside the call that asked.
struct FeedShareContent {
    std::string toId;  // empty: the player's own feed
    std::string link;
    std::string linkName;
    std::string linkCaption;
    std::string linkDescription;
    std::string picture;
    std::string mediaSource;
};

struct ShareResult {
    bool cancelled = false;
    bool error = false;
    std::string errorText;
};

class Social {
public:
    virtual ~Social() = default;

    virtual bool IsInitialized() const = 0;
    // `done` runs on a later frame once the service is up (or could not start).
    virtual void Init(std::function<void()> done) = 0;
    // Tells the network the app was opened.
    virtual void ActivateApp() = 0;
    // Opens the share dialog. A share already open makes this one fail at once
    // (reported on a later frame), so two taps cannot post twice.
    virtual void FeedShare(const FeedShareContent& content,
                           std::function<void(const ShareResult&)> done) = 0;
    // Whether a share dialog is open.
    virtual bool shareOpen() const = 0;
    // The dialog's answer: posted or cancelled.
    virtual void CompleteShare(bool posted) = 0;

    // Raised when a share opens; the game's dialog listens and draws it.
    Event<const FeedShareContent&> onShowShareDialog;

    static Social& Current();
};
