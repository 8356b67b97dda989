/*
 * Plays a clip by posing its picture on the target screen, with time advanced by hand each Update.
 * Prepare checks the clip, draws its first picture and leaves the outcome for a later frame, where
 * Update raises either errorReceived or prepareCompleted. Play is accepted from then on, and
 * loopPointReached marks the end.
 */
#include "platform/log.h"
#include "platform/time.h"
#include "platform/video.h"

#include <algorithm>
#include <string>

void VideoPlayer::Prepare() {
    prepared_ = false;
    playing_ = false;
    time_ = 0.0;
    error_.clear();
    if (!clip) {
        error_ = "no clip to prepare";
    } else if (clip->length <= 0.0f) {
        error_ = "the clip \"" + clip->name + "\" has no length";
    } else if (!clip->build || !clip->pose) {
        error_ = "the clip \"" + clip->name + "\" has no picture";
    } else if (!targetScreen) {
        error_ = "the clip \"" + clip->name + "\" has no screen to play on";
    } else {
        clip->build(*targetScreen);
        clip->pose(*targetScreen, 0.0f);
    }
    // Reported on a later frame, as a decoder finishes in the background.
    preparing_ = true;
    preparedInFrame_ = Time::frameCount();
}

void VideoPlayer::FinishPreparing() {
    preparing_ = false;
    if (!error_.empty()) {
        // A copy, since a handler may call Prepare again, which clears error_.
        const std::string error = error_;
        Log::Warning("Video player \"", name(), "\": ", error);
        errorReceived.Raise(this, error);
        return;
    }
    // Set before the event, so a handler can call Play at once.
    prepared_ = true;
    prepareCompleted.Raise(this);
}

void VideoPlayer::Play() {
    if (!prepared_) {
        Log::Warning("Video player \"", name(), "\" was asked to play before it was prepared.");
        return;
    }
    time_ = 0.0;
    playing_ = true;
}

void VideoPlayer::Stop() { playing_ = false; }

void VideoPlayer::Update() {
    if (preparing_ && Time::frameCount() > preparedInFrame_) FinishPreparing();
    if (!playing_ || !clip) return;
    time_ += Time::unscaledDeltaTime();
    const double length = clip->length;
    // The last step is clamped: at length 2.0, a time of 2.01 poses 2.0 and then ends playback.
    if (targetScreen) clip->pose(*targetScreen, static_cast<float>(std::min(time_, length)));
    if (time_ >= length) {
        // Cleared before the event, so a Play from a handler lasts.
        playing_ = false;
        loopPointReached.Raise(this);
    }
}

void VideoPlayer::OnDestroy() { playing_ = false; }
