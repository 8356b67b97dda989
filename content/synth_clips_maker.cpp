/*
 * Hands every clip out empty and pending, then fills those same objects on a background task,
 * which pairs clip and recipe by index because both follow the order of SynthRecipes().
 */
#include "content/synth_clips_maker.h"

#include "content/sound_synth.h"
#include "content/synth_clips.h"

#include <cstddef>
#include <span>
#include <utility>

SynthClipsMaker::SynthClipsMaker() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    std::vector<ClipHandle> handedOut;
    for (const SynthRecipe& recipe : SynthRecipes()) {
        auto clip = EmptyClip(recipe);
        clip->MarkPending();
        handedOut.push_back(clip);
        clips.push_back(std::move(clip));
    }
    // Adoption refused: the clips made here are dropped and no task starts.
    if (!AdoptSynthClips(std::move(handedOut))) return;
    task_ =
        BackgroundTask([clips = std::move(clips)](const StopToken& stop) { Make(stop, clips); });
}

void SynthClipsMaker::Make(const StopToken& stop,
                           const std::vector<std::shared_ptr<AudioClip>>& clips) {
    const std::span<const SynthRecipe> recipes = SynthRecipes();
    // Stop is tested between clips, so one already begun is still filled and marked ready.
    for (std::size_t i = 0; i < clips.size() && !stop.stop_requested(); ++i) {
        // Nothing else reads the samples until MarkReady publishes them.
        clips[i]->samples = SoundSynth::ToSamples(recipes[i].make());
        clips[i]->MarkReady();
    }
}
