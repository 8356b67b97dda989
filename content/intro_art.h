#pragma once

// The start-up screens' own sprites: a whale, a whaling ship, the
// organisation's emblem, a wave crest and the flag. White where the game
// tints them.
namespace IntroSprites {
inline constexpr const char* Whale = "intro/whale";
inline constexpr const char* Ship = "intro/ship";
inline constexpr const char* Emblem = "intro/emblem";
inline constexpr const char* Crest = "intro/crest";
inline constexpr const char* Flag = "intro/flag";
}  // namespace IntroSprites

void RegisterIntroArt();
