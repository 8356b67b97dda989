/*
 * Builds the interface's widgets from two bases: Node places a box at an anchor, and FullNode
 * stretches one over its parent. The panels, labels, buttons and bars add images, text and
 * behaviour to these. Each builder attaches its object to the given parent and returns a
 * reference, so callers can adjust it further. Taps are meant for backgrounds and buttons, so
 * captions, icons and bar fills switch raycastTarget off.
 */
#include "content/ui_kit.h"

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <utility>

namespace UiKit {

namespace {

// Label sizes before a language sets them: the body-text minimum, so a label
// never starts unreadably small.
constexpr int kFallbackFontSize = 18;

}  // namespace

// Pivot and anchor are the same point, so the position is the gap between matching points of box
// and parent. Anchored bottom right at {-20, 16}, a box has its bottom-right corner 20 left of and
// 16 above its parent's.
GameObject& Node(std::string name, Transform& parent, const Placement& place) {
    GameObject& object = GameObject::Create(std::move(name));
    object.transform().SetParent(&parent, false);
    auto& rect = object.AddComponent<RectTransform>();
    rect.pivot = place.anchor;
    rect.Place(place.anchor, place.position, place.size);
    return object;
}

GameObject& FullNode(std::string name, Transform& parent) {
    GameObject& object = GameObject::Create(std::move(name));
    object.transform().SetParent(&parent, false);
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

GameObject& Panel(std::string name, Transform& parent, const Placement& place, Color color) {
    GameObject& object = Node(std::move(name), parent, place);
    // The colour sits on a stretched first child, not on the panel itself, so callers changing it
    // must look among the children. The name is read back from the object because the parameter
    // has been moved from.
    auto& backdrop = FullNode(object.name() + "Backdrop", object.transform()).AddComponent<Image>();
    backdrop.color = color;
    backdrop.cornerRadius = kPanelCornerRadius;
    return object;
}

// The image is on the object itself, unlike Panel's. MakeButton and Bar rely on this when they
// dereference GetComponent<Image>() without a test.
GameObject& Tile(std::string name, Transform& parent, const Placement& place, Color color) {
    GameObject& object = Node(std::move(name), parent, place);
    object.AddComponent<Image>().color = color;
    return object;
}

GameObject& Cover(std::string name, Transform& parent, Color color) {
    GameObject& object = FullNode(std::move(name), parent);
    object.AddComponent<Image>().color = color;
    return object;
}

Text& Label(std::string name, Transform& parent, const Placement& place, std::string key,
            LocalizedText::TextSize size, Color color) {
    // The text itself is left unset here; only the key and size class are handed to LocalizedText.
    Text& text = ValueLabel(std::move(name), parent, place, kFallbackFontSize, color);
    auto& localized = text.gameObject().AddComponent<LocalizedText>();
    localized.key = std::move(key);
    localized.size = size;
    return text;
}

Text& ValueLabel(std::string name, Transform& parent, const Placement& place, int fontSize,
                 Color color) {
    GameObject& object = Node(std::move(name), parent, place);
    auto& text = object.AddComponent<Text>();
    text.color = color;
    text.fontSize = fontSize;
    // A long word of another language shrinks to fit its box, but stays readable.
    text.minFontSize = kSmallestFontSize;
    // Words never catch a tap: what lies under them (a panel, a region) does.
    text.raycastTarget = false;
    return text;
}

Button& MakeButton(const std::string& name, Transform& parent, const Placement& place,
                   std::string key, Color color) {
    GameObject& object = Tile(name, parent, place, color);
    object.GetComponent<Image>()->cornerRadius = kButtonCornerRadius;
    auto& button = object.AddComponent<Button>();
    GameObject& caption = FullNode(name + "Caption", object.transform());
    auto& captionText = caption.AddComponent<Text>();
    captionText.color = Palette::TextLight;
    captionText.fontSize = kFallbackFontSize;
    captionText.raycastTarget = false;            // the button's own rectangle takes the tap
    captionText.minFontSize = kSmallestFontSize;  // a long caption shrinks rather than run out
    auto& localized = caption.AddComponent<LocalizedText>();
    localized.key = std::move(key);
    localized.size = LocalizedText::TextSize::Normal;
    return button;
}

Image& Icon(std::string name, Transform& parent, const Placement& place, const char* sprite) {
    auto& image = Node(std::move(name), parent, place).AddComponent<Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// The fill spans the whole bar and shows its value through fillAmount rather than by resizing. In
// a range of 0 to 200, a value of 50 gives 0.25, a quarter of the width.
Slider& Bar(std::string name, Transform& parent, const Placement& place, float maxValue,
            Color fill) {
    GameObject& object = Tile(std::move(name), parent, place, Palette::Bar);
    object.GetComponent<Image>()->cornerRadius = kBarCornerRadius;
    auto& slider = object.AddComponent<Slider>();
    slider.SetMaxValue(maxValue);
    GameObject& fillArea = FullNode(object.name() + "Fill", object.transform());
    auto& image = fillArea.AddComponent<Image>();
    image.color = fill;
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.0f;
    image.raycastTarget = false;
    // The fill follows the value; the bar itself holds only the numbers.
    slider.onValueChanged.AddListener(
        [bar = Ref<Slider>(slider), shown = Ref<Image>(image)](float) {
            // The callback's own argument is the raw value, so the fraction is read from the
            // slider. Slider and fill are separate objects, hence both references are tested
            // before use.
            if (bar && shown) shown->fillAmount = bar->normalizedValue();
        });
    return slider;
}

// Depth first, and the first match wins: a child's whole subtree is searched before its next
// sibling, so a nested namesake can hide a later, shallower one. The root's own name is not
// tested, and callers must handle null when nothing matches.
Transform* FindBelow(Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

void TapSound(GameObject& button, const char* clip) {
    auto* tapped = button.GetComponent<Button>();
    // Without a button there is nothing to listen to, so this logs and leaves before adding an
    // audio source.
    if (!tapped) {
        Log::Error("\"", button.name(), "\" has no button to give a sound.");
        return;
    }
    auto& source = button.AddComponent<AudioSource>();
    // The clip is looked up by name once, here, not at each tap.
    source.clip = AudioClips::Get(clip);
    tapped->onClick.AddListener([played = Ref<AudioSource>(source)] {
        if (played) played->Play();
    });
}

}  // namespace UiKit
