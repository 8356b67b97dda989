#pragma once

#include "platform/scene.h"
#include "platform/scene_instance.h"
#include "platform/social.h"
#include "platform/ui.h"

// Runs the daily share reward on the management map: posting the game's fixed
// message to the player's feed earns the organisation sharingReward, at most
// once per 24 hours (the last rewarded share's time is "PlayDate"). A second
// try within that time shows FBMsg instead. The first handler of a scene is the
// one; a later one removes itself.
class FBHandler : public SceneInstance<FBHandler> {
public:
    int sharingReward = 200;
    Ref<Button> ShareButton;

    void Awake() override;

    void OnShareClicked();
    // Whether a rewarded share is allowed now.
    bool DayCheck() const;
    void InitCallback();
    void SharingDone(const ShareResult& result);

    // The post, as it is sent.
    static FeedShareContent ShareContent();

private:
    // A share asked for and not yet answered: a second tap adds nothing.
    bool shareInProgress_ = false;
};
