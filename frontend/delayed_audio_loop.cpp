/*
 * Plays a sound again and again with a fresh random wait each time. Start launches After, which
 * sleeps and calls PlayAudio, which launches the next After, so the chain keeps itself going.
 */
#include "frontend/delayed_audio_loop.h"

#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/routine.h"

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
    // Without a source the chain still runs, silently.
    if (asorce) asorce->Play();
    StartRoutine("PlayAudio", After(Random::Range(minDelay, maxDelay)));
}
