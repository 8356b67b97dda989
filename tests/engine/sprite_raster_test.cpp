// The sprite rasteriser: coverage inside, outside and on edges, concave and
// holed shapes, row order, painting order, strokes, and sizes it refuses.
#include "engine/ui/sprite_raster.h"

#include "platform/log.h"
#include "platform/sprites.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

struct Pixel {
    int r, g, b, a;
};

Pixel At(const SpriteBitmap& bitmap, int x, int y) {
    const std::uint8_t* p = &bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

SpriteShape Box(float left, float bottom, float right, float top, Color fill = Color::white()) {
    SpriteShape shape;
    shape.outline = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    shape.fill = fill;
    return shape;
}

SpriteArt Art(std::vector<SpriteShape> shapes) { return SpriteArt{std::move(shapes), {}}; }

struct CoverageCase {
    const char* where;
    int x, y;
    int alpha;  // expected, to within a couple of steps
};

TEST(SpriteRaster, SquareCoversItsPixelsInProportion) {
    // Edges at 2.5 and 7.5 pixels: the edge pixels are half inside, the corners a quarter.
    const SpriteBitmap bitmap = RasterizeSprite(Art({Box(0.25f, 0.25f, 0.75f, 0.75f)}), 10, 10);
    ASSERT_EQ(bitmap.width, 10);
    ASSERT_EQ(bitmap.height, 10);
    ASSERT_EQ(bitmap.rgba.size(), 10u * 10u * 4u);
    const std::array<CoverageCase, 7> cases{{
        {"inside", 5, 5, 255},
        {"inside near the edge", 3, 6, 255},
        {"outside", 0, 0, 0},
        {"outside beside the edge", 8, 5, 0},
        {"left edge", 2, 5, 128},
        {"top edge", 5, 7, 128},
        {"corner", 2, 2, 64},
    }};
    for (const CoverageCase& c : cases) {
        const Pixel pixel = At(bitmap, c.x, c.y);
        EXPECT_NEAR(pixel.a, c.alpha, 2) << c.where;
        // Straight alpha: a partly covered white pixel is still white.
        if (pixel.a > 0) {
            EXPECT_EQ(pixel.r, 255) << c.where;
        }
    }
}

TEST(SpriteRaster, SlopedEdgeShadesSmoothly) {
    // A triangle under the diagonal: pixels on it are half covered, and coverage
    // falls monotonically across it.
    SpriteShape triangle;
    triangle.outline = {{0, 0}, {1, 0}, {1, 1}};
    const SpriteBitmap bitmap = RasterizeSprite(Art({triangle}), 16, 16);
    EXPECT_NEAR(At(bitmap, 8, 8).a, 128, 3);
    EXPECT_EQ(At(bitmap, 12, 4).a, 255);
    EXPECT_EQ(At(bitmap, 4, 12).a, 0);
    for (int x = 1; x < 16; ++x) EXPECT_GE(At(bitmap, x, 8).a, At(bitmap, x - 1, 8).a) << x;
}

TEST(SpriteRaster, ConcaveShapesAndHolesStayOpen) {
    // An L: the notch at the top right is outside.
    SpriteShape ell;
    ell.outline = {{0, 0}, {1, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}};
    const SpriteBitmap l = RasterizeSprite(Art({ell}), 8, 8);
    EXPECT_EQ(At(l, 6, 6).a, 0);
    EXPECT_EQ(At(l, 2, 6).a, 255);
    EXPECT_EQ(At(l, 6, 2).a, 255);
    EXPECT_EQ(At(l, 2, 2).a, 255);

    // A frame: its hole is cut out whichever way either contour winds.
    for (bool sameWinding : {true, false}) {
        SpriteShape frame = Box(0, 0, 1, 1);
        std::vector<Vector2> hole = {
            {0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
        if (!sameWinding) hole = {hole[3], hole[2], hole[1], hole[0]};
        frame.holes.push_back(hole);
        const SpriteBitmap bitmap = RasterizeSprite(Art({frame}), 8, 8);
        EXPECT_EQ(At(bitmap, 4, 4).a, 0) << sameWinding;
        EXPECT_EQ(At(bitmap, 0, 4).a, 255) << sameWinding;
    }
}

TEST(SpriteRaster, RowZeroIsTheBottomAndChannelsAreRgba) {
    // A red band along the bottom quarter of the art (y up).
    const SpriteBitmap bitmap =
        RasterizeSprite(Art({Box(0, 0, 1, 0.25f, {1.0f, 0.0f, 0.0f, 1.0f})}), 4, 8);
    const Pixel bottom = At(bitmap, 1, 0);
    EXPECT_EQ(bottom.r, 255);
    EXPECT_EQ(bottom.g, 0);
    EXPECT_EQ(bottom.b, 0);
    EXPECT_EQ(bottom.a, 255);
    EXPECT_EQ(At(bitmap, 1, 7).a, 0);
}

TEST(SpriteRaster, LaterShapesPaintOverEarlierOnes) {
    const Color red{1, 0, 0, 1};
    const Color halfBlue{0, 0, 1, 0.5f};
    const SpriteBitmap bitmap = RasterizeSprite(
        Art({Box(0, 0, 1, 1, red), Box(0, 0, 0.5f, 1, Color::white()),
             Box(0.5f, 0, 1, 0.5f, halfBlue), Box(0, 0.5f, 0.5f, 1, {1, 1, 1, 0.5f})}),
        8, 8);
    const Pixel white = At(bitmap, 1, 1);
    EXPECT_EQ(white.r, 255);
    EXPECT_EQ(white.b, 255);
    const Pixel rest = At(bitmap, 6, 6);
    EXPECT_EQ(rest.r, 255);
    EXPECT_EQ(rest.b, 0);
    // Half blue over opaque red: an even mix, still opaque.
    const Pixel mixed = At(bitmap, 6, 1);
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 128, 1);
    EXPECT_EQ(mixed.a, 255);
    // Half-transparent white over opaque white stays opaque white.
    EXPECT_EQ(At(bitmap, 1, 6).a, 255);

    // Alone, a half-transparent shape keeps its colour and half the alpha.
    const Pixel alone = At(RasterizeSprite(Art({Box(0, 0, 1, 1, halfBlue)}), 2, 2), 0, 0);
    EXPECT_EQ(alone.b, 255);
    EXPECT_NEAR(alone.a, 128, 1);
}

TEST(SpriteRaster, StrokeIsABandInsideTheEdgeScaledWithTheUi) {
    SpriteShape square = Box(0, 0, 1, 1);
    square.strokeWidth = 2.0f;
    square.stroke = Color::black();
    struct Case {
        float scale;
        int x;
        bool stroked;
    };
    for (const Case c : {Case{1, 0, true}, Case{1, 1, true}, Case{1, 3, false}, Case{1, 8, false},
                         Case{2, 3, true}, Case{2, 5, false}}) {
        const Pixel pixel = At(RasterizeSprite(Art({square}), 16, 16, c.scale), c.x, 8);
        EXPECT_EQ(pixel.a, 255) << c.scale << " " << c.x;
        EXPECT_EQ(pixel.r, c.stroked ? 0 : 255) << c.scale << " " << c.x;
    }
}

TEST(SpriteRaster, BadSizesAndShapesDrawNothingWithoutFailing) {
    const SpriteArt square = Art({Box(0, 0, 1, 1)});
    for (const auto& [width, height] : {std::pair{0, 8}, std::pair{8, 0}, std::pair{-3, 5}}) {
        EXPECT_TRUE(RasterizeSprite(square, width, height).empty()) << width << "x" << height;
    }
    {
        LogCapture log;
        EXPECT_TRUE(RasterizeSprite(square, kMaxSpriteSide + 1, 8).empty());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "over the limit"));
    }

    // Too few points, a NaN, and coordinates far outside: each is drawn or
    // skipped on its own, and the shapes after it still paint.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SpriteShape line;
    line.outline = {{0, 0}, {1, 1}};
    SpriteShape broken = Box(0, 0, 1, 1);
    broken.outline[2] = {nan, 0.5f};
    SpriteShape huge;
    huge.outline = {{-1e30f, -1e30f}, {1e30f, -1e30f}, {0.5f, 1e30f}};
    huge.strokeWidth = 1e30f;
    SpriteShape empty;
    const SpriteBitmap bitmap = RasterizeSprite(Art({line, broken, empty, huge}), 8, 8, nan);
    ASSERT_FALSE(bitmap.empty());
    EXPECT_EQ(At(bitmap, 4, 4).a, 255);
    EXPECT_TRUE(RasterizeSprite(Art({}), 4, 4).rgba ==
                std::vector<std::uint8_t>(std::size_t{4} * 4 * 4, 0));
}

}  // namespace
