#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The screen size is process-wide; every test leaves it at 720p.
class CameraRays : public ::testing::Test {
protected:
    void TearDown() override { Screen::SetSize(1280, 720); }

    // 10 m above the sea and 10 m back, looking 45° down towards +z with a 90°
    // field of view: the screen's centre sees the origin, its bottom edge looks
    // straight down.
    static Camera& SeaCamera() {
        auto& camera = GameObject::Create("eye").AddComponent<Camera>();
        camera.gameObject().SetTag(Tags::MainCamera);
        camera.fieldOfView = 90;
        camera.transform().SetPosition({0, 10, -10});
        camera.transform().SetEulerAngles({45, 0, 0});
        return camera;
    }

    TestEngine engine;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Where a ray meets the sea plane y = 0.
Vector3 OnSea(const Ray& ray) { return ray.GetPoint(-ray.origin.y / ray.direction.y); }

TEST_F(CameraRays, PixelRaysMeetTheSeaWhereTheCameraLooks) {
    Screen::SetSize(1280, 720);
    const Camera& camera = SeaCamera();
    struct Case {
        const char* what;
        Vector2 pixel;
        Vector3 sea;
    };
    // At the right edge the view is 16/9 as wide as it is tall: 14.14 m of depth
    // down the centre row spreads 25.14 m sideways.
    const Case cases[] = {
        {"centre", {640, 360}, {0, 0, 0}},
        {"bottom edge", {640, 0}, {0, 0, -10}},
        {"right edge", {1280, 360}, {25.1416f, 0, 0}},
        {"left edge", {0, 360}, {-25.1416f, 0, 0}},
    };
    for (const Case& c : cases) {
        const Ray ray = camera.ScreenPointToRay(c.pixel);
        EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f) << c.what;
        // The ray starts on the near plane, not at the eye.
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-4f) << c.what;
        ExpectNear(OnSea(ray), c.sea, 1e-3f, c.what);
    }
    // The top edge is 45° above the view axis: level with the horizon.
    EXPECT_NEAR(camera.ScreenPointToRay({640, 720}).direction.y, 0, 1e-5f);
}

TEST_F(CameraRays, ScreenAndWorldPointsRoundTripOnAnyScreenShape) {
    const Vector3 points[] = {{0, 0, 0}, {12, 0, 30}, {-7, 3, 4}, {40, -2, 90}};
    const Vector2 screens[] = {{1280, 720}, {1920, 1080}, {720, 1280}};
    for (const Vector2 size : screens) {
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Camera& camera = SeaCamera();
        camera.transform().SetEulerAngles({50, 30, 0});
        camera.fieldOfView = 60;
        for (const Vector3 world : points) {
            const std::string what = std::to_string(int(size.x)) + "x" +
                                     std::to_string(int(size.y)) + " at " +
                                     std::to_string(world.x) + ", " + std::to_string(world.z);
            const Vector3 screen = camera.WorldToScreenPoint(world);
            ASSERT_GT(screen.z, 0) << what;
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f, what);
            // The ray through the point's pixel passes through the point.
            const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
            const float along = Vector3::Dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 1e-3f, what);
        }
        Destroy(camera.gameObject());
        engine.Frames();
    }
}

TEST_F(CameraRays, ThePointersRayFindsTheSeaColliderAfterARealStep) {
    const Camera& camera = SeaCamera();
    GameObject& sea = GameObject::Create("sea");
    sea.SetLayer(LayerMask::NameToLayer(Layers::Water));
    sea.AddComponent<BoxCollider>().SetSize({200, 1, 200});
    sea.transform().SetPosition({0, -0.5f, 0});  // its top face is the sea surface
    engine.Frames(2);

    const Ray ray = camera.ScreenPointToRay({1280 * 0.75f, 360});
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(ray.origin, ray.direction, hit, 100, LayerMask::GetMask({Layers::Water})));
    ExpectNear(hit.point, {12.5708f, 0, 0}, 1e-2f, "a quarter screen right of centre");
}

}  // namespace
