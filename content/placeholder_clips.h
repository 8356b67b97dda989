#pragma once

// Names of the sounds the management screen plays.
namespace ClipNames {
inline constexpr const char* Click = "Click";
inline constexpr const char* Ban = "Ban";
inline constexpr const char* ScoreUp = "ScoreUp";
inline constexpr const char* ScoreDown = "ScoreDown";
}  // namespace ClipNames

// Registers short synthesised beeps under the names above, until the game has
// proper sound design. Registering again replaces them, so every scene load may call it.
void RegisterPlaceholderClips();
