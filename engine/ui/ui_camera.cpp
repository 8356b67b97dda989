#include "platform/game_object.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <cmath>
#include <numbers>

namespace {

// How the view spreads: screen pixels from the centre per metre of sideways
// offset at one metre of depth. The vertical field of view spans the screen
// height and pixels are square.
struct Projection {
    float halfWidth;
    float halfHeight;
    float tanHalfFov;
};

Projection ProjectionOf(const Camera& camera) {
    return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f,
            std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f)};
}

}  // namespace

Camera* Camera::main() {
    // The first enabled camera on an object tagged as the main one, in scene
    // order, read from the cameras' own list: the renderer, the sound and
    // every screen marker ask each frame, and there are only a few cameras
    // however many objects the scene holds. The view toggle switches camera
    // objects on and off, which the list sees at once.
    return Registered<Camera>::FindFirstActive([](const Camera& camera) {
        return camera.enabled() && camera.CompareTag(Tags::MainCamera);
    });
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& eye = transform();
    // In the camera's own axes: x right, y up, z the distance along its view.
    const Vector3 local = eye.rotation().inverse() * (world - eye.position());
    const Projection view = ProjectionOf(*this);
    // A point in the camera's plane has no projection; a hair of depth keeps the
    // result finite (and far off screen) instead of dividing by zero.
    constexpr float kMinDepth = 1e-6f;
    float depth = local.z;
    if (std::abs(depth) < kMinDepth) depth = depth < 0.0f ? -kMinDepth : kMinDepth;
    const float perPixel = depth * view.tanHalfFov;
    if (perPixel == 0.0f) return {view.halfWidth, view.halfHeight, local.z};
    return {view.halfWidth + local.x / perPixel * view.halfHeight,
            view.halfHeight + local.y / perPixel * view.halfHeight, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Projection view = ProjectionOf(*this);
    // Metres per pixel at the asked depth; at depth 0 every pixel meets at the eye.
    const float metresPerPixel =
        view.halfHeight > 0.0f ? screen.z * view.tanHalfFov / view.halfHeight : 0.0f;
    const Vector3 local{(screen.x - view.halfWidth) * metresPerPixel,
                        (screen.y - view.halfHeight) * metresPerPixel, screen.z};
    const Transform& eye = transform();
    return eye.position() + eye.rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // Through the pixel at one metre of depth gives the direction; the origin sits
    // on the near plane, so nothing between the eye and that plane is hit, as
    // nothing there is drawn.
    const Vector3 eye = transform().position();
    const Vector3 throughPixel = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    const Vector3 direction = (throughPixel - eye).normalized();
    const Vector3 onNearPlane = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    return {onNearPlane, direction};
}
