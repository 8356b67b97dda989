/*
 * Turns calls on an audio source into events for the running engine's backend. The only playing
 * state kept here is startedAt_: Play sets it to the real time, Stop makes it negative, and
 * isPlaying works out the rest from the clock without asking the backend. One-shots and sounds at
 * a point leave it alone, so isPlaying and Stop follow only the source's own clip.
 */
#include "engine/audio/audio_event.h"
#include "engine/audio/audio_system.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <cmath>

namespace {

AudioEvent EventFor(const AudioSource& source, AudioEvent::Kind kind, const ClipHandle& clip) {
    AudioEvent event;
    event.kind = kind;
    event.clip = clip;
    event.source = source.id();
    event.object = Ref<GameObject>(source.gameObject());
    event.position = source.transform().position();
    event.pitch = source.pitch;
    event.volume = source.volume;
    event.loop = source.loop;
    // Reads event.position, so the position must be filled in first.
    event.placement = PlaceSound(event.position, source.spatialBlend, source.maxDistance);
    event.realTime = Time::realtimeSinceStartup();
    return event;
}

}  // namespace

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("The audio source on \"", name(), "\" has no clip to play.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("The audio source on \"", name(),
                     "\" is disabled or inactive and cannot play \"", clip->name, "\".");
        return;
    }
    startedAt_ = Time::realtimeSinceStartup();
    AudioSystem::Submit(EventFor(*this, AudioEvent::Kind::Play, clip));
}

void AudioSource::Stop() {
    if (startedAt_ < 0.0) return;
    // Cleared so that a second Stop, or OnDisable after a Stop, sends nothing more.
    startedAt_ = -1.0;
    AudioSystem::Submit(EventFor(*this, AudioEvent::Kind::Stop, clip));
}

void AudioSource::SetVolume(float newVolume) {
    if (newVolume == volume) return;
    volume = newVolume;
    // A source that is not started only stores the volume, which its next Play carries. A clip
    // that has run out still counts as started here.
    if (startedAt_ < 0.0) return;
    AudioSystem::Submit(EventFor(*this, AudioEvent::Kind::Volume, clip));
}

void AudioSource::PlayOneShot(const ClipHandle& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("The audio source on \"", name(), "\" was asked to play an empty clip.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("The audio source on \"", name(),
                     "\" is disabled or inactive and cannot play \"", oneShot->name, "\".");
        return;
    }
    AudioEvent event = EventFor(*this, AudioEvent::Kind::OneShot, oneShot);
    // The scale applies to this sound alone and leaves the source's volume as it was: 0.5 scaled
    // by 0.4 is sent as 0.2.
    event.volume = volume * volumeScale;
    event.loop = false;
    AudioSystem::Submit(event);
}

bool AudioSource::isPlaying() const {
    if (startedAt_ < 0.0 || !clip) return false;
    if (loop) return true;
    // A pitch of 0 holds the clip where it is: it never runs out.
    const double speed = std::abs(static_cast<double>(pitch));
    if (speed < 1e-6) return true;
    const double elapsed = Time::realtimeSinceStartup() - startedAt_;
    // A clip of 2 s at pitch -0.5 has speed 0.5 and counts as playing for 4 s.
    return elapsed < static_cast<double>(clip->length()) / speed;
}

void AudioSource::PlayClipAtPoint(const ClipHandle& clip, Vector3 position, float volume) {
    if (!clip) {
        Log::Warning("PlayClipAtPoint was asked to play an empty clip.");
        return;
    }
    // There is no source to read from, so EventFor is not used: pitch stays 1 and the placement
    // flat.
    AudioEvent event;
    event.kind = AudioEvent::Kind::AtPoint;
    event.clip = clip;
    event.position = position;
    event.volume = volume;
    event.realTime = Time::realtimeSinceStartup();
    AudioSystem::Submit(event);
}

void AudioSource::Awake() {
    // The clip is checked here too, so a source without one wakes without Play's warning.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
