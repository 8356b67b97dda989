#pragma once

#include "platform/event.h"
#include "platform/scene.h"
#include "platform/social.h"
#include "platform/ui.h"

// The social network's share dialog, drawn by the game: it opens when a share
// is asked for, shows the post as it will go out, and answers with Post or
// Cancel. Leaving the scene with it open cancels the share, so the network is
// never left waiting on a dialog nobody can see.
class ShareDialog : public Component {
public:
    // The dialog's panel, shown while a share is open.
    Ref<GameObject> dialog;
    Ref<Text> linkNameText;
    Ref<Text> captionText;
    Ref<Text> descriptionText;
    Ref<Text> linkText;

    void Awake() override;
    void OnDestroy() override;

    void Post();
    void Cancel();

private:
    void Show(const FeedShareContent& content);
    void Answer(bool posted);

    ScopedListener<const FeedShareContent&> opened_;
};
