#pragma once

#include "frontend/localized_text.h"
#include "platform/math.h"

#include <string>
#include <string_view>

class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;

// Small builders for the screen-space UI of the authored scenes: the same few
// shapes (panels, labels, buttons, bars) with the game's palette and sizes,
// so each scene builder reads as a layout and not as boilerplate.
namespace UiKit {

// The game's palette: the organisation in teal, the rival in rust red, gains
// green, losses red, bans black, on deep sea blue panels.
namespace Palette {
constexpr Color Teal{0.0f, 0.55f, 0.55f, 1.0f};
constexpr Color RustRed{0.72f, 0.25f, 0.12f, 1.0f};
constexpr Color Gain{0.15f, 0.75f, 0.3f, 1.0f};
constexpr Color Loss{0.88f, 0.16f, 0.16f, 1.0f};
constexpr Color Ban{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color Gem{0.10f, 0.58f, 0.82f, 1.0f};  // the gem icon's blue
constexpr Color Sand{0.93f, 0.85f, 0.62f, 1.0f};
// Opaque: map labels showing through a panel would be read as part of it.
constexpr Color Panel{0.04f, 0.14f, 0.28f, 1.0f};
constexpr Color Bar{0.02f, 0.08f, 0.18f, 0.85f};
constexpr Color Door{0.08f, 0.22f, 0.36f, 1.0f};
constexpr Color TextLight{0.96f, 0.97f, 0.98f, 1.0f};
constexpr Color Invisible{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace Palette

// Sizes at 720p. Touch targets stay at least 48 px high and body text at least
// 18 px, so the game reads and plays on a phone.
constexpr float kButtonHeight = 56.0f;
// Points at 720p below which no label shrinks to fit its box.
constexpr int kSmallestFontSize = 13;
constexpr float kRowHeight = 64.0f;
// Rounded corners in pixels at 720p: soft panels, tighter buttons, bars only eased.
constexpr float kPanelCornerRadius = 14.0f;
constexpr float kButtonCornerRadius = 10.0f;
constexpr float kBarCornerRadius = 4.0f;

// Anchors: fractions of the parent's rectangle, y up.
constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Vector2 kBottomRight{1.0f, 0.0f};
constexpr Vector2 kLeft{0.0f, 0.5f};
constexpr Vector2 kRight{1.0f, 0.5f};

// A rectangle of `size` whose pivot sits `position` pixels from `anchor` of
// the parent, the pivot being the same fraction of the rectangle as the anchor
// is of the parent (so a top-left anchor places the top-left corner).
struct Placement {
    Vector2 anchor = kCenter;
    Vector2 position;
    Vector2 size{100.0f, 100.0f};
};

// A bare UI object under `parent`, laid out by `place`.
GameObject& Node(std::string name, Transform& parent, const Placement& place);
// A node filling its parent.
GameObject& FullNode(std::string name, Transform& parent);
// A container drawn as a flat coloured rectangle. The colour is a first child
// ("<name>Backdrop") rather than the container's own, so whatever is put in the
// panel is always drawn, and hit, above its background.
GameObject& Panel(std::string name, Transform& parent, const Placement& place, Color color);
// A flat coloured rectangle with nothing inside that takes taps (a button, a tag, a door).
GameObject& Tile(std::string name, Transform& parent, const Placement& place, Color color);
// A full-screen rectangle of `color`; with an invisible colour it still catches taps.
GameObject& Cover(std::string name, Transform& parent, Color color);
// A fixed label filled from the language by `key`.
Text& Label(std::string name, Transform& parent, const Placement& place, std::string key,
            LocalizedText::TextSize size = LocalizedText::TextSize::Normal,
            Color color = Palette::TextLight);
// A label the game fills at run time (numbers, countdowns): no language key.
Text& ValueLabel(std::string name, Transform& parent, const Placement& place, int fontSize,
                 Color color = Palette::TextLight);
// A button with a localised caption filling it.
Button& MakeButton(const std::string& name, Transform& parent, const Placement& place,
                   std::string key, Color color = Palette::Teal);
// A generated sprite in its own colours (white tint), which never takes a tap.
Image& Icon(std::string name, Transform& parent, const Placement& place, const char* sprite);
// Gives the button on `button` a sound of its own: `clip` plays on each tap.
void TapSound(GameObject& button, const char* clip);
// A descendant of `root` named `name`, shown or hidden, or nullptr: for wiring
// pieces built apart, once all of them are.
Transform* FindBelow(Transform& root, std::string_view name);
// A horizontal bar from 0 to `maxValue`.
Slider& Bar(std::string name, Transform& parent, const Placement& place, float maxValue,
            Color fill);

}  // namespace UiKit
