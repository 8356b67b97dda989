/*
 * Makes one shared clip from two functions: Build creates the sea, whales, ship and emblem under
 * the screen, and Pose places them for a given second. Pose finds the parts by the names Build
 * gave them, so the names must match in both. It keeps nothing between calls, so the picture
 * depends only on the time and the screen width.
 */
#include "content/intro_clip.h"

#include "content/intro_art.h"
#include "content/ui_kit.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

using namespace UiKit;

namespace {

// The whales' speed is derived from this, but the ship and the emblem run on fixed seconds, the
// last move ending at 13, so a shorter clip would cut them off.
constexpr float kLength = 14.0f;
constexpr Color kSea{0.03f, 0.2f, 0.38f, 1.0f};
constexpr Color kHorizon{0.18f, 0.42f, 0.6f, 1.0f};
constexpr Color kWhaleGrey{0.55f, 0.64f, 0.72f, 1.0f};
constexpr Color kShipRust{0.72f, 0.25f, 0.12f, 1.0f};

// Starts and stops gently: halfway in time is halfway in distance, but a quarter of the time
// covers only about 16 % of it.
float Ease(float from, float to, float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * (k * k * (3.0f - 2.0f * k));
}

// 0 before `start`, rising to 1 over `span` seconds.
float Phase(float seconds, float start, float span) {
    // With start 2 and span 6, second 5 gives 0.5. The span must not be zero.
    return std::clamp((seconds - start) / span, 0.0f, 1.0f);
}

void Build(GameObject& screen) {
    Transform& at = screen.transform();
    Tile("IntroSea", at, {}, kSea).GetComponent<RectTransform>()->Stretch();
    GameObject& sky = Tile("IntroSky", at, {kTop, {}, {4000.0f, 160.0f}}, kHorizon);
    sky.GetComponent<Image>()->raycastTarget = false;
    // The second whale is smaller and lower, 170 x 85 at -180.
    for (int i = 0; i < 2; ++i) {
        const auto f = static_cast<float>(i);
        Image& whale =
            Icon("IntroWhale" + std::to_string(i), at,
                 {kLeft, {0.0f, -60.0f - 120.0f * f}, {220.0f - 50.0f * f, 110.0f - 25.0f * f}},
                 IntroSprites::Whale);
        whale.color = kWhaleGrey;
    }
    Image& ship =
        Icon("IntroShip", at, {kRight, {0.0f, 150.0f}, {260.0f, 130.0f}}, IntroSprites::Ship);
    ship.color = kShipRust;
    Image& emblem =
        Icon("IntroEmblem", at, {kCenter, {0.0f, 40.0f}, {220.0f, 220.0f}}, IntroSprites::Emblem);
    emblem.color = Palette::Teal;
    Text& name =
        ValueLabel("IntroName", at, {kCenter, {0.0f, -110.0f}, {600.0f, 90.0f}}, 64, Palette::Sand);
    name.text = "OVELA";
}

void Pose(GameObject& screen, float seconds) {
    Transform& at = screen.transform();
    const float width = static_cast<float>(Screen::width());
    // On a screen 1000 wide the first whale goes from -250 to 1250; the second, at three quarters
    // of the speed, ends at 875.
    for (int i = 0; i < 2; ++i) {
        const auto f = static_cast<float>(i);
        if (Transform* whale = at.Find("IntroWhale" + std::to_string(i))) {
            auto* rect = whale->gameObject().GetComponent<RectTransform>();
            // They cruise across, rising and falling with the swell.
            const float x = -250.0f + (width + 500.0f) * (seconds / kLength) * (1.0f - 0.25f * f);
            // This replaces the position set in Build, so a change of resting height belongs in
            // both places. Adding `f` keeps the whales from bobbing in step.
            rect->anchoredPosition = {x,
                                      -60.0f - 120.0f * f + 14.0f * std::sin(seconds * 1.3f + f)};
        }
    }
    if (Transform* ship = at.Find("IntroShip")) {
        auto* rect = ship->gameObject().GetComponent<RectTransform>();
        // The whaler closes in, then turns away once the emblem stands.
        const float in = Ease(0.0f, -width * 0.45f, Phase(seconds, 2.0f, 6.0f));
        // Added to `in`, not replacing it: the ship holds at -45 % of the width from second 8 to
        // 10, then ends at +15 %.
        const float away = Ease(0.0f, width * 0.6f, Phase(seconds, 10.0f, 3.0f));
        rect->anchoredPosition = {in + away, 150.0f + 8.0f * std::sin(seconds * 1.7f)};
    }
    // Both parts are invisible until second 7 and solid at 9, a second before the ship turns.
    const float rise = Phase(seconds, 7.0f, 2.0f);
    for (const char* part : {"IntroEmblem", "IntroName"}) {
        if (Transform* node = at.Find(part)) {
            // Graphic covers both the emblem's image and the name's text; only alpha changes, so
            // their tints stay.
            if (auto* graphic = node->gameObject().GetComponent<Graphic>()) graphic->color.a = rise;
        }
    }
}

}  // namespace

VideoClipHandle IntroClip() {
    // Built on the first call; later calls return the same handle.
    static const VideoClipHandle clip = [] {
        auto made = std::make_shared<VideoClip>();
        made->name = "Intro";
        made->length = kLength;
        made->build = &Build;
        made->pose = &Pose;
        return made;
    }();
    return clip;
}
