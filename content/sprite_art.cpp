// The generated art of the management map: the regions' outlines, the icons of
// the counters and the upgrade shop, and the map's markers. Every icon is a
// handful of flat polygons in a unit square (y up), drawn to read at 24 px:
// the parts that carry the shape are at least a fifteenth of the icon thick,
// and nothing needs more than a glance.
#include "content/sprite_art.h"

#include "content/map_shapes.h"
#include "content/sea/hud_sprites.h"
#include "content/ui_kit.h"
#include "platform/sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<Vector2>;

constexpr float kPi = std::numbers::pi_v<float>;
// Square art is made for this size at UI scale 1, the middle of the sizes it is shown at.
constexpr Vector2 kIconSize{48.0f, 48.0f};
// The map's markers sit in the regions' corners at this size.
constexpr Vector2 kMarkerSize{28.0f, 28.0f};
// Segments of a full circle: smooth at 64 px, still cheap to fill.
constexpr int kCircleSegments = 64;

// A coast line: a darker band inside each region's edge, so neighbouring
// regions of close colours stay apart. It multiplies with the region's tint.
constexpr float kCoastWidth = 2.0f;
constexpr Color kCoast{0.62f, 0.62f, 0.62f, 1.0f};

// The palette of the art that carries its own colours.
constexpr Color kGoldRim{0.78f, 0.50f, 0.06f, 1.0f};
constexpr Color kGoldFace{1.0f, 0.80f, 0.22f, 1.0f};
constexpr Color kGoldEmboss{0.86f, 0.58f, 0.08f, 1.0f};
constexpr Color kShine{1.0f, 1.0f, 0.92f, 0.75f};
constexpr Color kGemLight{0.70f, 0.97f, 1.0f, 1.0f};
constexpr Color kGemMid{0.25f, 0.82f, 0.95f, 1.0f};
constexpr Color kGemDeep{0.05f, 0.58f, 0.78f, 1.0f};
constexpr Color kGemShadow{0.02f, 0.42f, 0.62f, 1.0f};
constexpr Color kWarning{1.0f, 0.76f, 0.10f, 1.0f};
constexpr Color kInk{0.12f, 0.09f, 0.07f, 1.0f};
constexpr Color kWhite = Color::white();

// Geometry in the unit square. Outlines run counter-clockwise.

Points Ellipse(Vector2 centre, float rx, float ry, int segments = kCircleSegments) {
    Points points;
    points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
    }
    return points;
}

Points Circle(Vector2 centre, float radius) { return Ellipse(centre, radius, radius); }

// The band between two radii from `fromDegrees` to `toDegrees` (counter-clockwise from +x).
Points Arc(Vector2 centre, float inner, float outer, float fromDegrees, float toDegrees) {
    constexpr int kSegments = 16;
    Points points;
    for (int i = 0; i <= kSegments; ++i) {
        const float t = static_cast<float>(i) / kSegments;
        const float angle = (fromDegrees + (toDegrees - fromDegrees) * t) * kPi / 180.0f;
        points.push_back({centre.x + outer * std::cos(angle), centre.y + outer * std::sin(angle)});
    }
    for (int i = kSegments; i >= 0; --i) {
        const float t = static_cast<float>(i) / kSegments;
        const float angle = (fromDegrees + (toDegrees - fromDegrees) * t) * kPi / 180.0f;
        points.push_back({centre.x + inner * std::cos(angle), centre.y + inner * std::sin(angle)});
    }
    return points;
}

Points Box(float left, float bottom, float right, float top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

// A star of `tips` points, the first straight up.
Points Star(Vector2 centre, float outer, float inner, int tips) {
    Points points;
    for (int i = 0; i < tips * 2; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        const float angle = kPi / 2.0f + kPi * static_cast<float>(i) / static_cast<float>(tips);
        points.push_back(
            {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return points;
}

Points Rotated(Points points, Vector2 about, float degrees) {
    const float angle = degrees * kPi / 180.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (Vector2& p : points) {
        const Vector2 d = p - about;
        p = {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
    }
    return points;
}

Points Scaled(Points points, Vector2 about, float factor) {
    for (Vector2& p : points) p = about + (p - about) * factor;
    return points;
}

// A symmetric outline from its right half, listed from a point on the middle
// line (x = 0.5) at the top, down the right side to a point on it at the bottom.
Points Mirrored(const Points& rightHalf) {
    Points points;
    for (const Vector2& p : rightHalf) points.push_back({1.0f - p.x, p.y});
    for (std::size_t i = rightHalf.size() - 1; i-- > 1;) points.push_back(rightHalf[i]);
    return points;
}

// Rounds every corner of a convex counter-clockwise outline by `radius`.
Points Rounded(const Points& corners, float radius) {
    constexpr int kSteps = 6;
    Points points;
    const std::size_t count = corners.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 at = corners[i];
        const Vector2 toPrev = corners[(i + count - 1) % count] - at;
        const Vector2 toNext = corners[(i + 1) % count] - at;
        const Vector2 u = toPrev * (1.0f / toPrev.magnitude());
        const Vector2 v = toNext * (1.0f / toNext.magnitude());
        const float half = std::acos(std::clamp(u.x * v.x + u.y * v.y, -1.0f, 1.0f)) * 0.5f;
        const Vector2 bisector = (u + v) * (1.0f / (u + v).magnitude());
        const Vector2 centre = at + bisector * (radius / std::sin(half));
        const Vector2 from = at + u * (radius / std::tan(half)) - centre;
        const Vector2 to = at + v * (radius / std::tan(half)) - centre;
        const float start = std::atan2(from.y, from.x);
        float sweep = std::atan2(to.y, to.x) - start;
        sweep = std::remainder(sweep, 2.0f * kPi);
        for (int step = 0; step <= kSteps; ++step) {
            const float angle = start + sweep * static_cast<float>(step) / kSteps;
            points.push_back(
                {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
        }
    }
    return points;
}

SpriteShape Fill(Points outline, Color fill = kWhite, std::vector<Points> holes = {}) {
    SpriteShape shape;
    shape.outline = std::move(outline);
    shape.holes = std::move(holes);
    shape.fill = fill;
    return shape;
}

// A coloured badge with a white rim, the map's marker form.
std::vector<SpriteShape> Badge(Color face) {
    constexpr Vector2 kCentre{0.5f, 0.5f};
    return {Fill(Circle(kCentre, 0.48f)), Fill(Circle(kCentre, 0.39f), face)};
}

SpriteArt Coin() {
    constexpr Vector2 kCentre{0.5f, 0.5f};
    return {{Fill(Circle(kCentre, 0.46f), kGoldRim), Fill(Circle(kCentre, 0.37f), kGoldFace),
             Fill(Star(kCentre, 0.22f, 0.095f, 5), kGoldEmboss),
             Fill(Ellipse({0.33f, 0.67f}, 0.07f, 0.045f), kShine)},
            kIconSize};
}

// A brilliant cut seen from the side: a table and two crown facets above the
// girdle, three pavilion facets down to the point, lit from the upper left.
SpriteArt Gem() {
    constexpr Vector2 kTableLeft{0.32f, 0.86f}, kTableRight{0.68f, 0.86f};
    constexpr Vector2 kGirdleLeft{0.06f, 0.62f}, kGirdleRight{0.94f, 0.62f};
    constexpr Vector2 kInnerLeft{0.36f, 0.62f}, kInnerRight{0.64f, 0.62f};
    constexpr Vector2 kPoint{0.5f, 0.06f};
    return {{
                Fill({kTableLeft, kInnerLeft, kInnerRight, kTableRight}, kGemLight),
                Fill({kGirdleLeft, kInnerLeft, kTableLeft}, kGemMid),
                Fill({kInnerRight, kGirdleRight, kTableRight}, kGemDeep),
                Fill({kGirdleLeft, kPoint, kInnerLeft}, kGemMid),
                Fill({kInnerLeft, kPoint, kInnerRight}, kGemDeep),
                Fill({kInnerRight, kPoint, kGirdleRight}, kGemShadow),
                Fill(Star({0.40f, 0.78f}, 0.07f, 0.018f, 4), kShine),
            },
            kIconSize};
}

// A speedometer: three arcs of the dial, the needle high on the right.
SpriteArt Speed() {
    constexpr Vector2 kHub{0.5f, 0.34f};
    constexpr float kInner = 0.33f, kOuter = 0.45f;
    const Points needle =
        Rotated({{0.5f, kHub.y - 0.045f}, {0.88f, kHub.y}, {0.5f, kHub.y + 0.045f}}, kHub, 40);
    return {{Fill(Arc(kHub, kInner, kOuter, 124, 180)), Fill(Arc(kHub, kInner, kOuter, 62, 118)),
             Fill(Arc(kHub, kInner, kOuter, 0, 56)), Fill(needle), Fill(Circle(kHub, 0.09f))},
            kIconSize};
}

// A ship's wheel: a rim, eight spokes that run out past it into handles, a hub.
SpriteArt Handling() {
    constexpr Vector2 kCentre{0.5f, 0.5f};
    SpriteArt art{{Fill(Circle(kCentre, 0.35f), kWhite, {Circle(kCentre, 0.26f)})}, kIconSize};
    for (int spoke = 0; spoke < 8; ++spoke) {
        const float degrees = 22.5f + 45.0f * static_cast<float>(spoke);
        art.shapes.push_back(Fill(Rotated(Box(0.5f, 0.465f, 0.91f, 0.535f), kCentre, degrees)));
        art.shapes.push_back(Fill(Rotated(Circle({0.9f, 0.5f}, 0.055f), kCentre, degrees)));
    }
    art.shapes.push_back(Fill(Circle(kCentre, 0.12f)));
    return art;
}

// A heater shield: a rim, a gap, and a raised face inside.
SpriteArt Armor() {
    // The right half from the top of the middle down the side, round to the point.
    const Points right{{0.5f, 0.93f},  {0.66f, 0.88f}, {0.86f, 0.84f}, {0.86f, 0.56f},
                       {0.83f, 0.42f}, {0.76f, 0.29f}, {0.65f, 0.17f}, {0.5f, 0.05f}};
    const Points shield = Mirrored(right);
    constexpr Vector2 kCentre{0.5f, 0.53f};
    return {{Fill(shield, kWhite, {Scaled(shield, kCentre, 0.80f)}),
             Fill(Scaled(shield, kCentre, 0.62f))},
            kIconSize};
}

// A rocket flying up to the right, with its flame behind it.
SpriteArt Missile() {
    const Points right{{0.5f, 0.93f},  {0.535f, 0.87f}, {0.56f, 0.79f}, {0.57f, 0.70f},
                       {0.57f, 0.43f}, {0.68f, 0.29f},  {0.68f, 0.17f}, {0.57f, 0.25f},
                       {0.57f, 0.21f}, {0.5f, 0.21f}};
    constexpr Vector2 kCentre{0.5f, 0.5f};
    const Points flame{{0.45f, 0.17f}, {0.5f, 0.05f}, {0.55f, 0.17f}};
    return {{Fill(Rotated(Mirrored(right), kCentre, -45)), Fill(Rotated(flame, kCentre, -45))},
            kIconSize};
}

// A cannon on its carriage, the barrel raised towards the right over a spoked wheel.
SpriteArt Gun() {
    constexpr Vector2 kPivot{0.36f, 0.52f};
    constexpr float kRaise = 18.0f;
    // Thick at the breech, thinner to the muzzle, with a lip at the mouth.
    const Points barrel{{0.16f, 0.41f}, {0.82f, 0.455f}, {0.82f, 0.44f},  {0.92f, 0.44f},
                        {0.92f, 0.60f}, {0.82f, 0.60f},  {0.82f, 0.585f}, {0.16f, 0.63f}};
    constexpr Vector2 kWheel{0.40f, 0.27f};
    SpriteArt art{{Fill({{0.06f, 0.07f}, {0.40f, 0.20f}, {0.40f, 0.34f}, {0.10f, 0.15f}}),
                   Fill(Rotated(barrel, kPivot, kRaise)),
                   Fill(Rotated(Circle({0.12f, 0.52f}, 0.07f), kPivot, kRaise)),
                   Fill(Circle(kWheel, 0.21f), kWhite, {Circle(kWheel, 0.13f)})},
                  kIconSize};
    for (const float degrees : {45.0f, 135.0f}) {
        art.shapes.push_back(Fill(
            Rotated(Box(kWheel.x - 0.17f, kWheel.y - 0.03f, kWheel.x + 0.17f, kWheel.y + 0.03f),
                    kWheel, degrees)));
    }
    art.shapes.push_back(Fill(Circle(kWheel, 0.055f)));
    return art;
}

// A whale's tail rising out of the water, on the organisation's badge.
SpriteArt OvelaMarker() {
    const Points right{{0.5f, 0.60f},  {0.54f, 0.635f}, {0.62f, 0.655f}, {0.70f, 0.68f},
                       {0.77f, 0.73f}, {0.80f, 0.71f},  {0.78f, 0.63f},  {0.72f, 0.56f},
                       {0.63f, 0.50f}, {0.565f, 0.45f}, {0.545f, 0.36f}, {0.56f, 0.25f},
                       {0.60f, 0.20f}, {0.5f, 0.20f}};
    SpriteArt art{Badge(UiKit::Palette::Teal), kMarkerSize};
    art.shapes.push_back(Fill(Mirrored(right)));
    return art;
}

// The barbed harpoon of the rival's badge, in white.
std::vector<SpriteShape> Harpoon() {
    constexpr Vector2 kCentre{0.5f, 0.5f};
    const Points head{{0.5f, 0.84f}, {0.38f, 0.58f},  {0.465f, 0.63f},
                      {0.5f, 0.56f}, {0.535f, 0.63f}, {0.62f, 0.58f}};
    std::vector<SpriteShape> shapes;
    for (const Points& part :
         {Box(0.465f, 0.2f, 0.535f, 0.66f), head, Box(0.4f, 0.2f, 0.6f, 0.26f)}) {
        shapes.push_back(Fill(Rotated(part, kCentre, -45)));
    }
    return shapes;
}

// A barbed harpoon across the rival's badge.
SpriteArt ZOVMarker() {
    SpriteArt art{Badge(UiKit::Palette::RustRed), kMarkerSize};
    for (SpriteShape& part : Harpoon()) art.shapes.push_back(std::move(part));
    return art;
}

// A warning sign: an amber triangle edged in ink, with an exclamation mark.
SpriteArt HuntMarker() {
    const Points triangle = Rounded({{0.04f, 0.08f}, {0.96f, 0.08f}, {0.5f, 0.94f}}, 0.08f);
    SpriteShape sign = Fill(triangle, kWarning);
    sign.strokeWidth = 2.5f;
    sign.stroke = kInk;
    return {{sign, Fill({{0.47f, 0.38f}, {0.53f, 0.38f}, {0.555f, 0.72f}, {0.445f, 0.72f}}, kInk),
             Fill(Circle({0.5f, 0.26f}, 0.05f), kInk)},
            kMarkerSize};
}

}  // namespace

void RegisterSpriteArt() {
    for (const MapShapes::Shape& region : MapShapes::All()) {
        SpriteShape shape = Fill({region.outline.begin(), region.outline.end()});
        shape.strokeWidth = kCoastWidth;
        shape.stroke = kCoast;
        // No size: a region's art stretches to the rectangle the map lays it out at.
        Sprites::Define(std::string(region.sprite), {{std::move(shape)}, {}});
    }
    Sprites::Define(SpriteNames::Money, Coin());
    Sprites::Define(SpriteNames::Gem, Gem());
    Sprites::Define(SpriteNames::Speed, Speed());
    Sprites::Define(SpriteNames::Handling, Handling());
    Sprites::Define(SpriteNames::Armor, Armor());
    Sprites::Define(SpriteNames::Missile, Missile());
    Sprites::Define(SpriteNames::Gun, Gun());
    Sprites::Define(SpriteNames::OvelaMarker, OvelaMarker());
    Sprites::Define(SpriteNames::ZOVMarker, ZOVMarker());
    Sprites::Define(SpriteNames::ZOVHarpoon, {Harpoon(), kMarkerSize});
    Sprites::Define(SpriteNames::HuntMarker, HuntMarker());
    Sprites::Define(SpriteNames::Round, {{Fill(Ellipse({0.5f, 0.5f}, 0.5f, 0.5f, 96))}, {64, 64}});
    // The sea HUD's markers: defined with the rest, so every template has its art.
    HudSprites::Register();
}
