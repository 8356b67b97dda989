#include "frontend/delayed_audio_loop.h"

#include "platform/device.h"
#include "platform/log.h"

void DelayedAudioLoop::Start() {
    asorce = GetComponent<AudioSource>();
    if (!asorce)
        Log::Error("DelayedAudioLoop \"", name(),
                   "\": asorce (an AudioSource on its object) is absent.");
    StartRoutine("PlayAudio", After(Random::Range(minDelay, maxDelay)));
}

Routine DelayedAudioLoop::After(float seconds) {
    co_await Seconds(seconds);
    PlayAudio();
}

void DelayedAudioLoop::PlayAudio() {
    if (asorce) asorce->Play();
    StartRoutine("PlayAudio", After(Random::Range(minDelay, maxDelay)));
}
