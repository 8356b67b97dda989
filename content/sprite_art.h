#pragma once

// Names of the generated sprites beside the map's regions (whose names are in
// MapShapes). Icons and markers are square.
namespace SpriteNames {
// Currencies, in their own colours: show them with a white image colour.
inline constexpr const char* Money = "icon/money";
inline constexpr const char* Gem = "icon/gem";
// The ship's upgrades: white silhouettes, tinted by the image colour.
inline constexpr const char* Speed = "icon/speed";
inline constexpr const char* Handling = "icon/handling";
inline constexpr const char* Armor = "icon/armor";
inline constexpr const char* Missile = "icon/missile";
inline constexpr const char* Gun = "icon/gun";
// Map markers in their own colours. A black image colour turns one into a
// black badge, which is how a ban shows.
inline constexpr const char* OvelaMarker = "marker/ovela";
inline constexpr const char* ZOVMarker = "marker/zov";
// The rival badge's harpoon alone, white: drawn over the badge, so a badge a
// ban has turned black still shows whose it is.
inline constexpr const char* ZOVHarpoon = "marker/zov-harpoon";
inline constexpr const char* HuntMarker = "marker/hunt";
// A white disc: round buttons, dots and badges in any colour.
inline constexpr const char* Round = "ui/round";
}  // namespace SpriteNames

// Defines the art of every map region and of the sprites above. Defining
// again replaces the art with the same, so every scene load may call it; it
// costs a few hundred small allocations.
void RegisterSpriteArt();
