#pragma once

// A marker layer over a camera at the origin looking along +z with a 90°
// vertical field of view, on a 1920 x 1080 screen: at depth d a screen pixel
// is d / 540 metres, so test targets are placed by the pixel they project to.
#include "platform/game_object.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

class MarkerScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    MarkerScene() {
        Screen::SetSize(1920, 1080);
        GameObject& eye = GameObject::Create("Camera");
        eye.SetTag(Tags::MainCamera);
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = 90.0f;
        layer = &GameObject::Create("Markers");
        layer->AddComponent<Canvas>();
        layer->AddComponent<RectTransform>().Stretch();
    }
    ~MarkerScene() override { Screen::SetSize(1280, 720); }

    // An object whose centre projects to `pixel` at `depth` metres in front.
    GameObject& TargetAt(Vector2 pixel, float depth = 30.0f) {
        GameObject& target = GameObject::Create("Target");
        target.transform().SetPosition(camera->ScreenToWorldPoint({pixel.x, pixel.y, depth}));
        return target;
    }

    // A marker object under the layer: a rectangle with its image, then `Marker`.
    template <class Marker>
    Marker& AddMarker() {
        GameObject& object = GameObject::Create("Marker");
        object.transform().SetParent(&layer->transform(), false);
        object.AddComponent<RectTransform>().sizeDelta = {40.0f, 40.0f};
        object.AddComponent<Image>();
        return object.AddComponent<Marker>();
    }

    static Vector2 ScreenPositionOf(const Component& marker) {
        return marker.GetComponent<RectTransform>()->screenPosition();
    }

    TestEngine engine;
    Camera* camera = nullptr;
    GameObject* layer = nullptr;
};
