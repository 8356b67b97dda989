#include "engine/desktop/ui_renderer.h"

#include "engine/desktop/gl_window.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 120;

// A hidden window the size of the test screen, and the UI renderer on it.
class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.hidden = true;
        settings.width = kWidth;
        settings.height = kHeight;
        std::string error;
        window_ = GlWindow::Create(settings, error);
        ASSERT_TRUE(window_) << error;
        renderer_ = UiRenderer::Create(error);
        ASSERT_TRUE(renderer_) << error;
        Screen::SetSize(kWidth, kHeight);
        RectTransform::SetUiScale(1.0f);
        canvas_ = &GameObject::Create("Canvas");
        canvas_->AddComponent<Canvas>();
        canvas_->AddComponent<RectTransform>().Stretch();
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    Image& AddImage(const char* name, Rect rect, Color color) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&canvas_->transform(), false);
        auto& area = object.AddComponent<RectTransform>();
        area.anchorMin = area.anchorMax = area.pivot = {0.0f, 0.0f};
        area.anchoredPosition = {rect.x, rect.y};
        area.sizeDelta = {rect.width, rect.height};
        auto& image = object.AddComponent<Image>();
        image.color = color;
        return image;
    }

    // The pixel at (x, y), origin bottom-left, after drawing one frame.
    std::array<std::uint8_t, 4> Pixel(int x, int y) {
        std::array<std::uint8_t, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    void Draw() {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer_->Draw(kWidth, kHeight, nullptr);
    }

    TestEngine engine_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<UiRenderer> renderer_;
    GameObject* canvas_ = nullptr;
};

TEST_F(UiRendererTest, DrawsImagesInHierarchyOrderInOneCall) {
    AddImage("Under", {0, 0, 100, 100}, {1, 0, 0, 1});
    AddImage("Over", {50, 0, 100, 100}, {0, 0, 1, 1});
    Draw();
    EXPECT_EQ(renderer_->drawCalls(), 1);
    EXPECT_EQ(Pixel(25, 50)[0], 255);  // only the red one
    EXPECT_EQ(Pixel(75, 50)[2], 255);  // the blue one, drawn later, on top
    EXPECT_EQ(Pixel(75, 50)[0], 0);
    EXPECT_EQ(Pixel(175, 110)[2], 0);  // outside both: the clear colour
}

TEST_F(UiRendererTest, AnImageIsDrawnWithItsOwnAndItsParentsScaleAndTurn) {
    // A 20 x 100 bar centred at (100, 60), turned on its side: 100 x 20.
    Image& bar = AddImage("Bar", {90, 10, 20, 100}, {1, 0, 0, 1});
    auto& area = *bar.GetComponent<RectTransform>();
    area.pivot = {0.5f, 0.5f};
    area.anchoredPosition = {100, 60};
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    // Halved by its parent, which scales about the screen's centre.
    canvas_->transform().SetLocalScale({0.5f, 0.5f, 1});
    Draw();
    EXPECT_EQ(Pixel(100, 60)[0], 255);
    EXPECT_EQ(Pixel(120, 60)[0], 255);  // along the turned bar, within its halved 50 px
    EXPECT_EQ(Pixel(130, 60)[0], 0);    // past its halved end
    EXPECT_EQ(Pixel(100, 75)[0], 0);    // where the upright bar would have been
}

TEST_F(UiRendererTest, FillsAndRoundedCornersShowOnlyTheirPart) {
    Image& bar = AddImage("Bar", {0, 0, 100, 20}, {0, 1, 0, 1});
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    Image& pie = AddImage("Pie", {100, 20, 100, 100}, {1, 1, 1, 1});
    pie.fillMethod = FillMethod::Radial360;
    pie.fillAmount = 0.25f;  // the top-right quarter, clockwise from the top
    Image& round = AddImage("Round", {0, 40, 80, 80}, {1, 0, 0, 1});
    round.cornerRadius = 30.0f;
    Draw();
    EXPECT_EQ(Pixel(10, 10)[1], 255);
    EXPECT_EQ(Pixel(40, 10)[1], 0);
    EXPECT_EQ(Pixel(175, 95)[0], 255);  // top-right quarter
    EXPECT_EQ(Pixel(125, 95)[0], 0);    // top-left: not yet
    EXPECT_EQ(Pixel(175, 45)[0], 0);    // bottom-right: not yet
    EXPECT_EQ(Pixel(40, 80)[0], 255);   // the middle of the rounded square
    EXPECT_EQ(Pixel(1, 41)[0], 0);      // its cut corner
}

TEST_F(UiRendererTest, TextDrawsGlyphsInsideItsRectangle) {
    GameObject& object = GameObject::Create("Label");
    object.transform().SetParent(&canvas_->transform(), false);
    auto& area = object.AddComponent<RectTransform>();
    area.anchorMin = area.anchorMax = area.pivot = {0.0f, 0.0f};
    area.anchoredPosition = {0.0f, 0.0f};
    area.sizeDelta = {200.0f, 60.0f};
    auto& text = object.AddComponent<Text>();
    text.text = "ЖЖ WW";  // Cyrillic as well as Latin, on one line
    text.fontSize = 40;
    text.color = Color::white();
    Draw();
    int lit = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (Pixel(x, y)[0] > 128) {
                ++lit;
                EXPECT_LT(y, 60) << "a glyph drawn above its label at x " << x;
            }
        }
    }
    EXPECT_GT(lit, 300);
}

// Two lines of this text at 22 px overflow a 36 px box; a label with a
// smallest size shrinks to one line inside it, one without runs out of it.
TEST_F(UiRendererTest, ALabelWithASmallestSizeShrinksToFitItsBox) {
    GameObject& object = GameObject::Create("Label");
    object.transform().SetParent(&canvas_->transform(), false);
    auto& area = object.AddComponent<RectTransform>();
    area.anchorMin = area.anchorMax = area.pivot = {0.0f, 0.0f};
    area.anchoredPosition = {0.0f, 40.0f};
    area.sizeDelta = {200.0f, 36.0f};
    auto& text = object.AddComponent<Text>();
    text.text = "Против китобойного промысла";
    text.fontSize = 22;
    text.color = Color::white();
    for (const int smallest : {10, 0}) {
        text.minFontSize = smallest;
        Draw();
        int outside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (Pixel(x, y)[0] > 128 && (y < 40 || y >= 76)) ++outside;
            }
        }
        if (smallest > 0) {
            EXPECT_EQ(outside, 0) << "drawn outside its box";
        } else {
            EXPECT_GT(outside, 0) << "a label without a smallest size keeps its size";
        }
    }
}

// A halo rims the glyphs in its own colour; without one no other colour shows.
TEST_F(UiRendererTest, AHaloRimsTheTextInItsColour) {
    GameObject& object = GameObject::Create("Label");
    object.transform().SetParent(&canvas_->transform(), false);
    auto& area = object.AddComponent<RectTransform>();
    area.anchorMin = area.anchorMax = area.pivot = {0.0f, 0.0f};
    area.sizeDelta = {200.0f, 60.0f};
    auto& text = object.AddComponent<Text>();
    text.text = "Asia";
    text.fontSize = 30;
    text.color = Color::white();
    const auto rim = [&] {
        Draw();
        int red = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto pixel = Pixel(x, y);
                if (pixel[0] > 128 && pixel[1] < 64) ++red;
            }
        }
        return red;
    };
    EXPECT_EQ(rim(), 0);
    text.halo = {1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_GT(rim(), 40);
}

TEST_F(UiRendererTest, ALabelWhoseFontWillNotOpenIsDrawnInASystemFont) {
    GameObject& object = GameObject::Create("Label");
    object.transform().SetParent(&canvas_->transform(), false);
    object.AddComponent<RectTransform>().Stretch();
    auto& text = object.AddComponent<Text>();
    text.text = "WWW";
    text.fontSize = 40;
    text.font.file = "/no/such/font.ttf";
    LogCapture log;
    Draw();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "/no/such/font.ttf"));
    int lit = 0;
    for (int x = 0; x < kWidth; ++x) lit += Pixel(x, kHeight / 2)[0] > 128 ? 1 : 0;
    EXPECT_GT(lit, 10) << "no glyphs drawn";
}

}  // namespace

// Opaque panels are drawn first, nearest first; the picture must still be the
// one painting everything in draw order gives.
TEST_F(UiRendererTest, OpaquePanelsHideWhatLiesUnderThemAndWhatBlendsStillBlends) {
    AddImage("Ground", {0, 0, 200, 120}, {0, 0, 1, 1});
    AddImage("Veil", {0, 0, 100, 120}, {1, 1, 1, 0.5f});  // half over the ground
    AddImage("Cover", {50, 60, 100, 60}, {0, 1, 0, 1});   // opaque, over the veil
    Image& round = AddImage("Round", {120, 0, 80, 60}, {1, 0, 0, 1});
    round.cornerRadius = 20.0f;
    AddImage("Glass", {140, 20, 20, 20}, {0, 0, 0, 0.5f});  // over the round panel
    Draw();
    EXPECT_EQ(renderer_->drawCalls(), 2);  // the opaque pass, then what blends
    const auto near = [](int value, int expected) { return std::abs(value - expected) <= 2; };
    const auto veiled = Pixel(25, 30);
    EXPECT_TRUE(near(veiled[0], 128) && near(veiled[2], 255)) << "white at half over blue";
    const auto covered = Pixel(75, 90);
    EXPECT_EQ(covered[1], 255);
    EXPECT_EQ(covered[0], 0) << "the veil under an opaque panel must not show";
    EXPECT_EQ(Pixel(160, 30)[0], 255) << "the round panel's inside";
    EXPECT_EQ(Pixel(199, 0)[2], 255) << "the ground past its cut corner";
    const auto corner = Pixel(125, 6);  // on the curve: part red, part blue
    EXPECT_GT(corner[0], 0);
    EXPECT_GT(corner[2], 0);
    const auto glass = Pixel(150, 30);
    EXPECT_TRUE(near(glass[0], 128) && glass[2] == 0) << "dark glass over the red inside";
}

TEST_F(UiRendererTest, AChangeInOneFrameShowsInTheNext) {
    Image& panel = AddImage("Panel", {0, 0, 100, 100}, {1, 0, 0, 1});
    Image& badge = AddImage("Badge", {120, 20, 40, 40}, {0, 1, 0, 0.5f});
    Draw();
    ASSERT_EQ(Pixel(50, 50)[0], 255);
    ASSERT_GT(Pixel(140, 40)[1], 0);
    for (int frame = 0; frame < 4; ++frame) {  // through every buffer the renderer rotates
        const bool odd = frame % 2 == 1;
        panel.color = odd ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
        badge.GetComponent<RectTransform>()->anchoredPosition = {odd ? 120.0f : 20.0f, 20.0f};
        Draw();
        EXPECT_EQ(Pixel(80, 80)[odd ? 0 : 2], 255) << "frame " << frame;
        EXPECT_EQ(Pixel(80, 80)[odd ? 2 : 0], 0) << "frame " << frame;
        EXPECT_EQ(Pixel(140, 40)[1] > 0, odd) << "the badge moved, frame " << frame;
        EXPECT_EQ(Pixel(40, 40)[1] > 0, !odd) << "the badge over the panel, frame " << frame;
    }
}
