#include "platform/game_object.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <cmath>
#include <numbers>
#include <vector>

Camera* Camera::main() {
    for (GameObject* object : GameObject::FindGameObjectsWithTag(Tags::MainCamera)) {
        std::vector<Camera*> cameras;
        object->GetComponents(cameras);
        for (Camera* camera : cameras) {
            if (camera->isActiveAndEnabled()) return camera;
        }
    }
    return nullptr;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& eye = transform();
    // In the camera's own axes: x right, y up, z the distance along its view.
    const Vector3 local = eye.rotation().inverse() * (world - eye.position());
    const float halfHeight = static_cast<float>(Screen::height()) * 0.5f;
    const float halfWidth = static_cast<float>(Screen::width()) * 0.5f;
    const float tanHalfFov = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    // A point in the camera's plane has no projection; a hair of depth keeps the
    // result finite (and far off screen) instead of dividing by zero.
    constexpr float kMinDepth = 1e-6f;
    float depth = local.z;
    if (std::abs(depth) < kMinDepth) depth = depth < 0.0f ? -kMinDepth : kMinDepth;
    const float perPixel = depth * tanHalfFov;
    if (perPixel == 0.0f) return {halfWidth, halfHeight, local.z};
    // The vertical field of view spans the screen height; pixels are square.
    return {halfWidth + local.x / perPixel * halfHeight,
            halfHeight + local.y / perPixel * halfHeight, local.z};
}
