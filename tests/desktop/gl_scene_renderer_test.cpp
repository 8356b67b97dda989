#include "engine/desktop/gl_scene_renderer.h"

#include "engine/desktop/gl_window.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Wider than tall, so a projection that ignored the aspect ratio would miss.
constexpr int kWidth = 96;
constexpr int kHeight = 64;

using Pixel = std::array<int, 3>;

class SceneRendererFixture : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.hidden = true;
        settings.width = kWidth;
        settings.height = kHeight;
        std::string error;
        window_ = GlWindow::Create(settings, error);
        ASSERT_TRUE(window_) << error;
        renderer_ = GlSceneRenderer::Create(error);
        ASSERT_TRUE(renderer_) << error;
        // WorldToScreenPoint measures in the screen's pixels: the drawable's here.
        Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    Camera& AddCamera(Vector3 position, Quaternion rotation = Quaternion::identity()) {
        GameObject& object = GameObject::Create("Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition(position);
        object.transform().SetRotation(rotation);
        return object.AddComponent<Camera>();
    }
    MeshRenderer& AddBox(Vector3 position, Vector3 scale, Color color) {
        GameObject& object = GameObject::Create("Box");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& mesh = object.AddComponent<MeshRenderer>();
        mesh.color = color;
        return mesh;
    }

    // Draws a frame and checks the state it leaves for the UI renderer.
    void Draw(float timeSeconds = 0.0f) {
        renderer_->Draw(kWidth, kHeight, timeSeconds);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        GLint value = -1;
        glGetIntegerv(GL_BLEND_SRC_RGB, &value);
        EXPECT_EQ(value, GL_ONE);
        glGetIntegerv(GL_BLEND_DST_RGB, &value);
        EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
        EXPECT_EQ(value, 0);
        glGetIntegerv(GL_CURRENT_PROGRAM, &value);
        EXPECT_EQ(value, 0);
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_TRUE(depthWrites);  // or the next frame's depth clear would do nothing
    }
    // Origin bottom-left, as GL reads it.
    static Pixel At(int x, int y) {
        std::array<std::uint8_t, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return {rgba[0], rgba[1], rgba[2]};
    }
    static Pixel Centre() { return At(kWidth / 2, kHeight / 2); }

    TestEngine engine_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlSceneRenderer> renderer_;
};

using GlSceneRendererTest = SceneRendererFixture;

void ExpectNear(Pixel actual, Pixel expected, int tolerance, const char* what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance)
            << what << ": channel " << i << " of (" << actual[0] << ", " << actual[1] << ", "
            << actual[2] << ")";
    }
}

TEST_F(GlSceneRendererTest, ABoxFacingTheSunIsLitAndOneFacingAwayGetsOnlyAmbient) {
    AddCamera({0.0f, 0.0f, -5.0f});
    AddBox(Vector3::zero(), Vector3::one(), Color::red());
    GameObject& sun = GameObject::Create("Sun");
    sun.AddComponent<Light>();  // shines along +z, onto the face the camera sees

    Draw();
    EXPECT_EQ(renderer_->drawCalls(), 2);  // the sky, then the box
    ExpectNear(Centre(), {255, 0, 0}, 2, "lit");
    const Pixel sky = At(2, 2);
    EXPECT_GT(sky[2], 150);  // the sky round the box
    EXPECT_LT(sky[0], sky[2]);

    sun.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // now from behind the box
    Draw();
    ExpectNear(Centre(), {82, 0, 0}, 3, "ambient only");  // 0.32 of full red
}

TEST_F(GlSceneRendererTest, ObjectsLandWhereWorldToScreenPointPutsThem) {
    const Camera& camera = AddCamera({0.5f, 1.0f, -6.0f}, Quaternion::Euler(8.0f, 10.0f, 0.0f));
    const Vector3 place{-1.6f, 0.9f, 1.0f};
    AddBox(place, {0.4f, 0.4f, 0.4f}, Color::red());

    Draw();
    const Vector3 screen = camera.WorldToScreenPoint(place);
    ASSERT_GT(screen.z, 0.0f);
    const int x = static_cast<int>(screen.x);
    const int y = static_cast<int>(screen.y);
    ASSERT_TRUE(x > 4 && x < kWidth - 4 && y > 4 && y < kHeight - 4);
    EXPECT_GT(At(x, y)[0], 200) << x << ", " << y;
    EXPECT_LT(At(kWidth - 1 - x, y)[0], 200);  // not mirrored
    EXPECT_LT(At(x, kHeight - 1 - y)[0], 200);
}

TEST_F(GlSceneRendererTest, TheSeaRisesAndFallsWithHeightAt) {
    // Looking straight down at a row of grid corners, each with a small tile
    // just above or just below the height HeightAt gives there: the drawn sea
    // hides exactly the tiles below it only if it stands where HeightAt says.
    const Camera& camera = AddCamera(
        {0.0f, 5.0f, 0.0f}, Quaternion::LookRotation({0.0f, -1.0f, 0.0f}, Vector3::forward()));
    auto& water = GameObject::Create("Sea").AddComponent<WaterSurface>();
    water.sizeX = water.sizeZ = 20.0f;
    water.cellsX = water.cellsZ = 40;  // half-metre cells: corners on every whole metre
    water.deepColor.a = water.shallowColor.a = 1.0f;
    constexpr float kTime = 1.3f;
    struct Tile {
        Vector3 place;
        bool above;
    };
    std::vector<Tile> tiles;
    float lowest = 1.0f;
    float highest = -1.0f;
    for (int x = -3; x <= 3; ++x) {
        const float height = water.HeightAt(static_cast<float>(x), 0.0f, kTime);
        lowest = std::min(lowest, height);
        highest = std::max(highest, height);
        const bool above = (x + 3) % 2 == 0;
        const Vector3 place{static_cast<float>(x), height + (above ? 0.03f : -0.03f), 0.0f};
        tiles.push_back({place, above});
        AddBox(place, {0.3f, 0.02f, 0.3f}, Color::red());
    }
    ASSERT_GT(highest - lowest, 0.2f);  // a flat sea, or a wrong swell, would be caught

    Draw(kTime);
    // The sky, every tile in one call, the sea, then the open sea past it.
    EXPECT_EQ(renderer_->drawCalls(), 4);
    for (const Tile& tile : tiles) {
        const Vector3 screen = camera.WorldToScreenPoint(tile.place);
        const Pixel seen = At(static_cast<int>(screen.x), static_cast<int>(screen.y));
        if (tile.above) {
            EXPECT_GT(seen[0], 200) << "tile at x " << tile.place.x << " should show";
        } else {
            EXPECT_LT(seen[0], 100) << "tile at x " << tile.place.x << " should be under water";
            EXPECT_GT(seen[2], seen[0]);
        }
    }
}

TEST_F(GlSceneRendererTest, TheWaterReachesTheHorizonAndFadesIntoTheSkysHaze) {
    // Level, 30 m over a sea far smaller than the view: the water seen under
    // the horizon is the open sea past its grid.
    AddCamera({0.0f, 30.0f, 0.0f});
    auto& water = GameObject::Create("Sea").AddComponent<WaterSurface>();
    water.sizeX = water.sizeZ = 20.0f;
    Draw();
    const Pixel overhead = At(kWidth / 2, kHeight - 1);
    const Pixel horizon = At(kWidth / 2, kHeight / 2);
    // The sky deepens upward from the haze at the horizon.
    EXPECT_LT(overhead[0], horizon[0] - 30);
    EXPECT_GT(overhead[2], overhead[0]);
    // From some 90 m out to the horizon the water pales row by row, from the
    // sea's deep blue to the haze, with no edge between.
    const int nearRow = kHeight / 2 - 20;
    const Pixel nearWater = At(kWidth / 2, nearRow);
    EXPECT_LT(nearWater[0], 60);
    EXPECT_LT(nearWater[1], horizon[1] - 60);
    for (int row = nearRow + 1; row < kHeight / 2; ++row) {
        const Pixel nearer = At(kWidth / 2, row - 1);
        const Pixel farther = At(kWidth / 2, row);
        EXPECT_GE(farther[0], nearer[0] - 3) << "row " << row;
        // A row spans hundreds of metres near the horizon; an edge would be the whole step at once.
        EXPECT_LE(farther[0] - nearer[0], 60)
            << "an edge at row " << row << ": " << nearer[0] << " to " << farther[0];
    }
    ExpectNear(At(kWidth / 2, kHeight / 2 - 1), horizon, 12, "the last water");
}

// ---- Effects ------------------------------------------------------------------

struct EffectCase {
    const char* name;
    void (*build)();
    Pixel expected;  // at the centre, over the sky
};

void BuildLine() {
    auto& line = GameObject::Create("Rope").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {-2.0f, 0.0f, 0.0f});
    line.SetPosition(1, {2.0f, 0.0f, 0.0f});
    line.startWidth = line.endWidth = 0.5f;
    line.startColor = line.endColor = Color::green();
}

void BuildTrail() {
    GameObject& boat = GameObject::Create("Boat");
    boat.transform().SetPosition({-2.0f, 0.0f, 0.0f});
    auto& trail = boat.AddComponent<TrailRenderer>();
    trail.time = 10.0f;
    trail.startWidth = trail.endWidth = 0.5f;
    trail.startColor = trail.endColor = {0.0f, 0.0f, 1.0f, 1.0f};
}

ParticleSystem& AddStillParticle(Color color, bool additive) {
    auto& system = GameObject::Create("Effect").AddComponent<ParticleSystem>();
    system.burstCount = 1;
    system.rateOverTime = 0.0f;
    system.startSpeed = 0.0f;
    system.startColor = system.endColor = color;
    system.additive = additive;
    return system;
}

void BuildAlphaParticle() { AddStillParticle({1.0f, 1.0f, 0.0f, 1.0f}, false); }
void BuildAdditiveParticle() { AddStillParticle({0.5f, 0.0f, 0.5f, 1.0f}, true); }

class EffectDrawing : public SceneRendererFixture,
                      public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectDrawing, DrawsInOneCallWhereTheEffectIs) {
    AddCamera({0.0f, 0.0f, -5.0f});
    GetParam().build();
    // Effects move at the end of each frame's updates; the trail's boat crosses the view.
    for (int frame = 0; frame < 5; ++frame) {
        if (GameObject* boat = GameObject::Find("Boat")) {
            boat->transform().SetPosition({-2.0f + static_cast<float>(frame), 0.0f, 0.0f});
        }
        engine_.Frames(1, 0.02);
    }
    Draw();
    EXPECT_EQ(renderer_->drawCalls(), 2);  // the sky, then the effect
    ExpectNear(Centre(), GetParam().expected, 3, GetParam().name);
}

// The additive particle adds to the sky (158, 194, 224) rather than covering it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EffectDrawing,
    ::testing::Values(EffectCase{"Line", &BuildLine, {0, 255, 0}},
                      EffectCase{"Trail", &BuildTrail, {0, 0, 255}},
                      EffectCase{"AlphaParticle", &BuildAlphaParticle, {255, 255, 0}},
                      EffectCase{"AdditiveParticle", &BuildAdditiveParticle, {255, 194, 255}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GlSceneRendererTest, WithoutAMainCameraNothingIsDrawnOrTouched) {
    AddBox(Vector3::zero(), Vector3::one(), Color::red());
    GameObject& untagged = GameObject::Create("Spare");
    untagged.AddComponent<Camera>();  // not the main camera: no tag
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    Draw();
    EXPECT_EQ(renderer_->drawCalls(), 0);
    ExpectNear(Centre(), {0, 0, 0}, 0, "untouched");
}

}  // namespace
