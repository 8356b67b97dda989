#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/master_limiter.h"
#include "platform/audio.h"
#include "platform/event.h"
#include "platform/object.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

// Plays the game's sounds through SDL2_mixer on the default audio device. A clip
// is converted to the device's format the first time it plays at a pitch, and
// the result kept while the backend lives, so a steady game loads nothing. A
// sound's volume is its request's volume times the player's master volume and
// the volume of the clip's bus; sounds already playing follow the player's
// options when they change. A placed sound's volume also takes its placement's
// distance gain, and its channel is panned by its side (the nearer ear at full,
// the other turned down), following its source every frame.
//
// Every channel's sum goes through a MasterLimiter before the device, so no
// pile of sounds reaches full scale. A clip plays at most `maxVoices` copies at
// once, the rest left out quietly; when every channel is busy, a request takes
// the oldest one-shot of a lower priority (AudioPriority), and otherwise goes
// unheard and is counted. Music fades out when it stops, and music started
// meanwhile fades in, so a scene's music crosses into the next one's.
//
// A sound asked of a clip that is not ready yet is skipped, as it would come
// late and out of place; a loop started by Play waits for its clip instead,
// being a state its source is in (the map's music), and starts once it is.
//
// It owns SDL's audio subsystem and the mixer while it lives: one at a time.
class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;  // sounds at once; a request past them is dropped
    static constexpr int kMusicFadeMilliseconds = 1500;

    // What became of the requests so far.
    struct Tally {
        int played = 0;
        int capped = 0;         // over their clip's maxVoices: left out by design
        int dropped = 0;        // found no channel
        int droppedEvents = 0;  // of them, requests of AudioPriority::Event
        int taken = 0;          // channels taken from a lower priority's one-shot
    };

    // Opens the device; nullptr, with SDL's reason in `error`, when none opens.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void Submit(const AudioEvent& event) override;
    void Place(ObjectId source, AudioPlacement placement) override;
    // Starts the waiting loops whose clips are now ready.
    void Update() override;

    // Whether the clip `source` started with Play still sounds.
    bool IsPlaying(ObjectId source) const;
    // The volume the mixer gives that clip, 0..1 in its steps of 1/128; 0 when silent.
    float AppliedVolume(ObjectId source) const;
    // The left and right levels (0..255) the mixer pans that clip with; 255, 255 when flat.
    std::pair<int, int> AppliedPanning(ObjectId source) const;
    // Clips converted so far, one per clip and pitch.
    int convertedCount() const { return static_cast<int>(chunks_.size()); }
    const Tally& tally() const { return tally_; }
    // Copies of `clip` sounding now.
    int VoicesOf(const AudioClip* clip) const;

private:
    // What a mixer channel plays, kept so volumes can be set again later.
    struct Channel {
        ObjectId source;        // the AudioSource that started it; null for a point sound
        bool started = false;   // by Play, as the source's own clip, not a one-shot
        bool released = false;  // fading out after Stop: no longer the source's, volume untouched
        float volume = 0.0f;    // the request's own volume, 0..1
        AudioBus bus = AudioBus::Effects;
        AudioPlacement placement;
        std::pair<int, int> panning{255, 255};  // as last given to Mix_SetPanning
        const AudioClip* clip = nullptr;        // for counting its copies, never read
        AudioPriority priority = AudioPriority::Event;
        std::uint64_t order = 0;       // when it started, in requests played
        std::uint64_t fadeInFrom = 0;  // SDL ticks its fade in began; 0 for none
        float fade = 1.0f;             // of the fade in, 0..1
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Converted {
        ClipHandle clip;  // held so its address is never reused for another clip
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;  // null when the conversion failed
    };
    // A clip and its pitch in hundredths: one conversion for each.
    using ChunkKey = std::pair<const AudioClip*, int>;

    explicit MixerAudioBackend(int rate);
    void Play(const AudioEvent& event, bool started);
    void Stop(ObjectId source);
    void SetVolume(const AudioEvent& event);
    // A channel for a request of `priority`: a free one, else a lower
    // priority's oldest one-shot, halted; -1 when there is none.
    int ChannelFor(AudioPriority priority);
    void AdvanceFades();
    bool MusicFadingOut() const;
    // SDL_mixer's post-mix hook: the limiter, on the audio thread.
    static void Limit(void* self, std::uint8_t* stream, int bytes);
    Mix_Chunk* ChunkFor(const ClipHandle& clip, float pitch);
    int StartedChannel(ObjectId source) const;
    void ApplyVolume(int channel) const;
    void ApplyPanning(int channel);
    void ApplyAllVolumes() const;

    std::array<Channel, kChannels> channels_;
    MasterLimiter limiter_;
    Tally tally_;
    std::uint64_t order_ = 0;
    std::map<ChunkKey, Converted> chunks_;
    // Loops started by Play before their clips were ready, at most one a source.
    std::vector<AudioEvent> waiting_;
    // Re-applies the volumes when the player changes them.
    ScopedListener<> optionsListener_;
};

// The mixer backend, or, when no sound device opens, one that plays nothing and
// says once in the log that the game runs silent.
std::unique_ptr<AudioBackend> MakeMixerAudioBackend();
