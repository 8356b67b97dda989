#pragma once

#include "content/sound_synth.h"
#include "platform/audio.h"

#include <memory>
#include <span>
#include <vector>

// Names of the game's sounds.
namespace ClipNames {
inline constexpr const char* Click = "Click";          // a button
inline constexpr const char* ScoreUp = "ScoreUp";      // coins gained
inline constexpr const char* ScoreDown = "ScoreDown";  // coins lost
inline constexpr const char* Ban = "Ban";              // a short fanfare: whaling banned
inline constexpr const char* WhaleCall = "WhaleCall";
inline constexpr const char* Gunshot1 = "Gunshot1";  // three shots, so a volley does not drone
inline constexpr const char* Gunshot2 = "Gunshot2";
inline constexpr const char* Gunshot3 = "Gunshot3";
inline constexpr const char* Explosion = "Explosion";
inline constexpr const char* EngineLoop = "EngineLoop";  // a ship's engine; loops seamlessly
inline constexpr const char* MapMusic = "MapMusic";      // the map's calm music; music bus, loops
inline constexpr const char* Surf = "Surf";    // distant surf with a gull: the start-up screens
inline constexpr const char* Gull = "Gull";    // a passing flock's cries at sea
inline constexpr const char* Spend = "Spend";  // coins paid out on the map: a till's ring
inline constexpr const char* SeaButton = "SeaButton";          // a button at sea: a drop of water
inline constexpr const char* MissileLaunch = "MissileLaunch";  // ignition and a rising roar
inline constexpr const char* RocketSalvo = "RocketSalvo";      // a pod's rockets leaving together
inline constexpr const char* HarpoonShot = "HarpoonShot";      // a gas gun's thud and rope
inline constexpr const char* HitVessel = "HitVessel";          // metal struck on a hull
inline constexpr const char* HitPlayer = "HitPlayer";          // the player's own ship struck
inline constexpr const char* MissionWon = "MissionWon";        // a rising fanfare
inline constexpr const char* MissionLost = "MissionLost";      // a falling minor lament
inline constexpr const char* SeaCalm = "SeaCalm";    // the sea's music while patrolling; loops
inline constexpr const char* SeaFight = "SeaFight";  // its fight layer, in step with SeaCalm
}  // namespace ClipNames

// How one clip is made: its samples at SoundSynth::kSampleRate, the same on
// every run and machine.
struct SynthRecipe {
    const char* name;
    AudioBus bus;
    SoundSynth::Buffer (*make)();
    AudioPriority priority = AudioPriority::Event;
    int maxVoices = 0;  // copies at once; 0 for no cap
};
// A clip as `recipe` describes it, its samples still to be made.
std::shared_ptr<AudioClip> EmptyClip(const SynthRecipe& recipe);
// Every clip above, in the order a launch first plays them.
std::span<const SynthRecipe> SynthRecipes();

// Makes every clip above afresh. The slow part: about a tenth of a second on
// one core. Use RegisterSynthClips instead unless a fresh copy matters.
std::vector<ClipHandle> SynthesiseClips();

// Registers the clips under their names. They are made the first time (unless
// they were adopted) and kept for the process, so every scene load may call
// this for almost nothing.
void RegisterSynthClips();

// Makes `clips` the process's clips, which RegisterSynthClips then registers
// rather than making its own: how SynthClipsMaker hands out clips whose samples
// come later. False, changing nothing, once the process has its clips.
bool AdoptSynthClips(std::vector<ClipHandle> clips);
