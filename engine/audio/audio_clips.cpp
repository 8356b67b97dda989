// The clip registry. Clips are immutable shared data, so it lives for the whole
// process: content may register them before the engine starts, and a restarted
// engine finds them still there.
#include "platform/audio.h"
#include "platform/log.h"

#include <map>
#include <string>
#include <utility>

namespace {

std::map<std::string, ClipHandle, std::less<>>& Registry() {
    static std::map<std::string, ClipHandle, std::less<>> clips;
    return clips;
}

}  // namespace

void AudioClips::Register(ClipHandle clip) {
    if (!clip) {
        Log::Warning("An empty audio clip was registered; it is ignored.");
        return;
    }
    std::string name = clip->name;
    Registry().insert_or_assign(std::move(name), std::move(clip));
}

ClipHandle AudioClips::Get(std::string_view name) {
    const auto& clips = Registry();
    if (auto found = clips.find(name); found != clips.end()) return found->second;
    Log::Warning("There is no audio clip named \"", name, "\".");
    return nullptr;
}
