#pragma once

#include "platform/audio.h"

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
inline constexpr const char* Surf = "Surf";  // distant surf with a gull: the start-up screens
inline constexpr const char* Gull = "Gull";  // a passing flock's cries at sea
}  // namespace ClipNames

// Makes every clip above afresh, in the order of the names. The slow part: tens
// of milliseconds. Use RegisterSynthClips instead unless a fresh copy matters.
std::vector<ClipHandle> SynthesiseClips();

// Registers the clips under their names. They are synthesised the first time
// and kept for the process, so every scene load may call this for almost nothing.
void RegisterSynthClips();
