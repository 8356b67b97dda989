#pragma once

#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/video.h"

#include <functional>
#include <string>
#include <vector>

// The opening: the intro video, then each statement in turn between fades,
// then the management map. The fade's animation calls FadedOut whenever the
// screen is fully dark; each such moment runs the next queued step (show the
// next statement), and the one after the last step loads the map.
//
// The video is given its length plus a margin: one that never prepares,
// fails or runs long is abandoned as if it had ended, because the opening
// plays on every launch and must never hold the player at a spinner.
class OpeningHandler : public Component {
public:
    using Operation = std::function<void()>;

    Ref<VideoPlayer> player1;
    Ref<GameObject> video1GO;
    std::vector<Ref<GameObject>> Statements;
    float timePerStatement = 3.0f;
    Ref<Animator> anim;
    Ref<GameObject> nextGO;
    int currStInd = -1;
    int currOpInd = 0;
    // -2^31: the state before the first statement; adding frame times in single
    // precision leaves it there, so nothing fades during the video.
    float cumTime = -2147483648.0f;
    std::vector<Operation> listOfOps;

    void Start() override;
    void Update() override;

    void VideoReady(VideoPlayer* vp);
    void Video1Complete(VideoPlayer* vp);
    void VideoFailed(VideoPlayer* vp, const std::string& error);
    void FadedOut();
    void FadedIn();
    void LoadNextScene();
    // A tap on the opening, or any key: straight to the map.
    void Skip();

private:
    void ShowNextStatement();
    void FireFade();
    void EndVideo();
    Routine VideoWatchdog(float allowance);

    bool videoEnded_ = false;
    bool leaving_ = false;
};
