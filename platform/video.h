#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/ref.h"

#include <functional>
#include <memory>
#include <string>

// Video as the game sees it. Our clips are not files: a clip is a short
// sequence the game draws itself, built as UI under the player's target
// screen when the clip is prepared and posed once a frame from its play time.
// Nothing is downloaded or decoded, and the same clip plays in tests.
struct VideoClip {
    std::string name;
    float length = 0.0f;  // seconds; a clip of 0 or less cannot be prepared
    // Builds the clip's picture under `screen` (its objects, sprites, labels).
    std::function<void(GameObject& screen)> build;
    // Poses that picture `seconds` into the clip (0..length).
    std::function<void(GameObject& screen, float seconds)> pose;
};
using VideoClipHandle = std::shared_ptr<const VideoClip>;

// Plays one clip on `targetScreen`. Prepare builds the picture and reports
// prepareCompleted on a later frame, never inside the call; a missing clip, a
// clip of no length, a clip without a picture or a missing target screen
// reports errorReceived instead. Playback runs in real seconds, unaffected by
// the time scale, and raises loopPointReached once when it reaches the end.
class VideoPlayer : public Component {
public:
    VideoClipHandle clip;
    Ref<GameObject> targetScreen;

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*, const std::string&> errorReceived;

    void Prepare();
    bool isPrepared() const { return prepared_; }
    // Plays from the start once prepared; refused, with a warning, before.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    double time() const { return time_; }

    void Update() override;
    void OnDestroy() override;

private:
    void FinishPreparing();

    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    double time_ = 0.0;
    int preparedInFrame_ = 0;
    std::string error_;  // set when preparing failed; reported with the completion
};
