#include "engine/desktop/audio_mixer_backend.h"

#include "engine/audio/audio_event.h"
#include "platform/log.h"
#include "platform/options.h"

#include <SDL.h>

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

// CD rate in stereo, which every device takes; the mixer converts each clip to it
// once. 1024 frames is 23 ms of latency: a click answers within a frame or two
// without the buffer running dry on a busy machine.
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceFrames = 1024;
// A stopped sound fades out over this long rather than clicking off.
constexpr int kStopFadeMilliseconds = 30;
// Pitches outside this range are clamped: beyond it a clip turns to a rumble or a
// chirp, and its conversion grows or shrinks by the same factor.
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

// Stands in when no device opens: the game goes on without sound.
class SilentAudioBackend final : public AudioBackend {
public:
    void Submit(const AudioEvent&) override {}
    void Place(ObjectId, AudioPlacement) override {}
};

float Unit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The clip as a mono 16-bit WAV file declared at `rate`: the mixer's own
// conversion then does the resampling, so declaring a faster rate than the
// clip's plays it higher and shorter, as a pitch does.
std::vector<std::uint8_t> WavFile(const AudioClip& clip, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittleEndian(out, 16, 4);  // the size of a plain PCM format block
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, 1, 2);   // mono
    PutLittleEndian(out, static_cast<std::uint32_t>(rate), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(rate) * 2, 4);  // bytes a second
    PutLittleEndian(out, 2, 2);                                     // bytes a frame
    PutLittleEndian(out, 16, 2);                                    // bits a sample
    PutTag(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (std::int16_t sample : clip.samples) {
        PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

}  // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Float, so the channels add up past full scale without clipping and the
    // limiter sees the true sum; SDL converts to what the device takes.
    if (Mix_OpenAudio(kDeviceRate, AUDIO_F32SYS, kDeviceChannels, kDeviceFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_F32SYS || channels != kDeviceChannels) {
        error = "the device opened in another format than stereo float";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<MixerAudioBackend> mixer(new MixerAudioBackend(rate));
    Mix_SetPostMix(&MixerAudioBackend::Limit, mixer.get());
    return mixer;
}

MixerAudioBackend::MixerAudioBackend(int rate)
    : limiter_(rate), optionsListener_(Options::changed, [this] { ApplyAllVolumes(); }) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);  // before the chunks go: the device thread may still be reading them
    chunks_.clear();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The audio thread is gone: its limiter's figures may be read.
    Log::Debug("Sound mix: ", tally_.played, " voices played, ", tally_.capped,
               " repeats over their cap left out, ", tally_.taken, " channels taken from repeats, ",
               tally_.dropped, " voices found no channel (", tally_.droppedEvents,
               " of them game events); the limiter went down to ", limiter_.deepestReductionDb(),
               " dB and held ", limiter_.limitedFrames(), " frames over a decibel down.");
}

void MixerAudioBackend::Limit(void* self, std::uint8_t* stream, int bytes) {
    auto* mixer = static_cast<MixerAudioBackend*>(self);
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * kDeviceChannels);
    // The stream is the device's buffer of floats, aligned for them.
    mixer->limiter_.Process(reinterpret_cast<float*>(stream), frames);
}

void MixerAudioBackend::Submit(const AudioEvent& event) {
    switch (event.kind) {
        case AudioEvent::Kind::Play:
            Play(event, true);
            break;
        case AudioEvent::Kind::OneShot:
        case AudioEvent::Kind::AtPoint:
            Play(event, false);
            break;
        case AudioEvent::Kind::Stop:
            Stop(event.source);
            break;
        case AudioEvent::Kind::Volume:
            SetVolume(event);
            break;
    }
}

void MixerAudioBackend::Play(const AudioEvent& event, bool started) {
    // Play replaces what the source played; its old clip fades on its own channel.
    if (started) Stop(event.source);
    if (!event.clip) return;
    if (!event.clip->ready()) {
        if (started && event.loop) {
            waiting_.push_back(event);
        } else {
            Log::Debug("\"", event.clipName(), "\" is still being made; this play is skipped.");
        }
        return;
    }
    if (event.clip->samples.empty()) return;
    Mix_Chunk* chunk = ChunkFor(event.clip, event.pitch);
    if (!chunk) return;
    const AudioClip* clip = event.clip.get();
    if (clip->maxVoices > 0 && VoicesOf(clip) >= clip->maxVoices) {
        ++tally_.capped;
        return;
    }
    // The channel is picked here rather than by the mixer so its volume is set
    // before the first sample plays.
    const int channel = ChannelFor(clip->priority);
    if (channel < 0) {
        ++tally_.dropped;
        if (clip->priority == AudioPriority::Event) ++tally_.droppedEvents;
        return;
    }
    Channel& state = channels_[static_cast<std::size_t>(channel)];
    state = {event.source,    started,       false, event.volume,  clip->bus,
             event.placement, state.panning, clip,  clip->priority};
    state.order = ++order_;
    // Music starting over music still fading out crosses into it rather than
    // playing both at full; from silence it starts as written.
    if (started && clip->bus == AudioBus::Music && MusicFadingOut()) {
        state.fadeInFrom = std::max<std::uint64_t>(SDL_GetTicks64(), 1);
        state.fade = 0.0f;
    }
    ApplyVolume(channel);
    ApplyPanning(channel);
    const int loops = started && event.loop ? -1 : 0;
    if (Mix_PlayChannel(channel, chunk, loops) < 0) {
        Log::Debug("The mixer did not play \"", event.clipName(), "\": ", Mix_GetError());
        return;
    }
    ++tally_.played;
}

bool MixerAudioBackend::MusicFadingOut() const {
    for (int channel = 0; channel < kChannels; ++channel) {
        const Channel& state = channels_[static_cast<std::size_t>(channel)];
        if (state.released && state.bus == AudioBus::Music && Mix_Playing(channel)) return true;
    }
    return false;
}

int MixerAudioBackend::VoicesOf(const AudioClip* clip) const {
    int voices = 0;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channels_[static_cast<std::size_t>(channel)].clip == clip && Mix_Playing(channel)) {
            ++voices;
        }
    }
    return voices;
}

int MixerAudioBackend::ChannelFor(AudioPriority priority) {
    int oldest = -1;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!Mix_Playing(channel)) return channel;
        const Channel& state = channels_[static_cast<std::size_t>(channel)];
        // A source's own clip (a loop, the music) is a state it is in, never taken.
        if (state.started || state.priority >= priority) continue;
        if (oldest < 0 || state.order < channels_[static_cast<std::size_t>(oldest)].order) {
            oldest = channel;
        }
    }
    if (oldest >= 0) {
        Mix_HaltChannel(oldest);
        ++tally_.taken;
    }
    return oldest;
}

void MixerAudioBackend::SetVolume(const AudioEvent& event) {
    for (AudioEvent& waiting : waiting_) {
        if (waiting.source == event.source) waiting.volume = event.volume;
    }
    const int channel = StartedChannel(event.source);
    if (channel < 0) return;
    channels_[static_cast<std::size_t>(channel)].volume = event.volume;
    ApplyVolume(channel);
}

void MixerAudioBackend::AdvanceFades() {
    const std::uint64_t now = SDL_GetTicks64();
    for (int channel = 0; channel < kChannels; ++channel) {
        Channel& state = channels_[static_cast<std::size_t>(channel)];
        if (state.fadeInFrom == 0) continue;
        const auto elapsed = static_cast<float>(now - state.fadeInFrom);
        state.fade = std::min(1.0f, elapsed / static_cast<float>(kMusicFadeMilliseconds));
        if (state.fade >= 1.0f) state.fadeInFrom = 0;
        if (Mix_Playing(channel)) ApplyVolume(channel);
    }
}

void MixerAudioBackend::Update() {
    AdvanceFades();
    // Play may stop what a source waits for, so look afresh after each start.
    for (;;) {
        const auto ready =
            std::find_if(waiting_.begin(), waiting_.end(),
                         [](const AudioEvent& event) { return event.clip->ready(); });
        if (ready == waiting_.end()) return;
        const AudioEvent event = std::move(*ready);
        waiting_.erase(ready);
        Play(event, true);
    }
}

void MixerAudioBackend::Stop(ObjectId source) {
    std::erase_if(waiting_, [source](const AudioEvent& event) { return event.source == source; });
    const int channel = StartedChannel(source);
    if (channel < 0) return;
    Channel& state = channels_[static_cast<std::size_t>(channel)];
    state.released = true;
    state.fadeInFrom = 0;
    Mix_FadeOutChannel(
        channel, state.bus == AudioBus::Music ? kMusicFadeMilliseconds : kStopFadeMilliseconds);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const ClipHandle& clip, float pitch) {
    const float speed =
        std::isnan(pitch) ? 1.0f : std::clamp(std::abs(pitch), kMinPitch, kMaxPitch);
    const ChunkKey key{clip.get(), static_cast<int>(std::lround(speed * 100.0f))};
    if (const auto found = chunks_.find(key); found != chunks_.end()) {
        return found->second.chunk.get();
    }
    const auto rate = static_cast<int>(std::lround(clip->sampleRate * (key.second / 100.0)));
    const std::vector<std::uint8_t> wav = WavFile(*clip, rate);
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    // A clip that fails is remembered as failed, so it is reported once.
    if (!chunk) {
        Log::Warning("The sound \"", clip->name, "\" cannot be played: ", Mix_GetError());
    }
    chunks_.emplace(key, Converted{clip, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)});
    return chunk;
}

void MixerAudioBackend::Place(ObjectId source, AudioPlacement placement) {
    if (source == ObjectId{}) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        Channel& state = channels_[static_cast<std::size_t>(channel)];
        if (state.source != source || state.released || !Mix_Playing(channel)) continue;
        if (state.placement == placement) continue;
        state.placement = placement;
        ApplyVolume(channel);
        ApplyPanning(channel);
    }
}

void MixerAudioBackend::ApplyPanning(int channel) {
    Channel& state = channels_[static_cast<std::size_t>(channel)];
    // A balance rather than a constant-power law: centred (and every flat sound)
    // plays both sides at full, exactly as before sounds were placed.
    const float pan =
        std::isnan(state.placement.pan) ? 0.0f : std::clamp(state.placement.pan, -1.0f, 1.0f);
    const std::pair<int, int> levels{
        static_cast<int>(std::lround(255.0f * std::min(1.0f, 1.0f - pan))),
        static_cast<int>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)))};
    if (levels == state.panning) return;
    // 255, 255 takes the panning effect off the channel, so a channel reused
    // for a flat sound costs the mixer nothing.
    if (Mix_SetPanning(channel, static_cast<Uint8>(levels.first),
                       static_cast<Uint8>(levels.second)) == 0) {
        Log::Debug("The mixer did not pan channel ", channel, ": ", Mix_GetError());
        return;
    }
    state.panning = levels;
}

std::pair<int, int> MixerAudioBackend::AppliedPanning(ObjectId source) const {
    const int channel = StartedChannel(source);
    return channel < 0 ? std::pair<int, int>{255, 255}
                       : channels_[static_cast<std::size_t>(channel)].panning;
}

int MixerAudioBackend::StartedChannel(ObjectId source) const {
    if (source == ObjectId{}) return -1;
    for (int channel = 0; channel < kChannels; ++channel) {
        const Channel& state = channels_[static_cast<std::size_t>(channel)];
        if (state.started && !state.released && state.source == source && Mix_Playing(channel)) {
            return channel;
        }
    }
    return -1;
}

bool MixerAudioBackend::IsPlaying(ObjectId source) const { return StartedChannel(source) >= 0; }

float MixerAudioBackend::AppliedVolume(ObjectId source) const {
    const int channel = StartedChannel(source);
    return channel < 0 ? 0.0f : static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

void MixerAudioBackend::ApplyVolume(int channel) const {
    const Channel& state = channels_[static_cast<std::size_t>(channel)];
    // A fading channel's volume belongs to the fade until it ends.
    if (state.released) return;
    const GameOptions& options = Options::Current();
    const float bus = state.bus == AudioBus::Music ? options.musicVolume : options.effectsVolume;
    const float volume = Unit(state.volume) * Unit(state.placement.gain) *
                         Unit(options.masterVolume) * Unit(bus) * Unit(state.fade);
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::ApplyAllVolumes() const {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_Playing(channel)) ApplyVolume(channel);
    }
}

std::unique_ptr<AudioBackend> MakeMixerAudioBackend() {
    std::string error;
    if (auto mixer = MixerAudioBackend::Open(error)) return mixer;
    Log::Warning("No sound device: the game runs silent (", error, ").");
    return std::make_unique<SilentAudioBackend>();
}
