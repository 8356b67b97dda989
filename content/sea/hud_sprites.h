#pragma once

// The mission HUD's generated sprites: white shapes, tinted by the image colour.
namespace HudSprites {
inline constexpr const char* WhalePointer = "hud/whale_pointer";  // a whale in a ring
inline constexpr const char* ShipPointer = "hud/ship_pointer";    // a harpoon head in a ring
inline constexpr const char* TargetBox = "hud/target_box";        // four corner brackets
inline constexpr const char* BarFrame = "hud/bar_frame";          // a health bar's outline
inline constexpr const char* ReturnArrow = "hud/return_arrow";    // a bold arrow pointing up

// Defining again replaces the art with the same, so every load of a sea may call it.
void Register();
}  // namespace HudSprites
