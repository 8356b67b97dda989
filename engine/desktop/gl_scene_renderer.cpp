#include "engine/desktop/gl_scene_renderer.h"

#include "engine/desktop/gl_meshes.h"
#include "engine/desktop/gl_particles.h"
#include "engine/desktop/gl_ribbons.h"
#include "engine/desktop/gl_scene_view.h"
#include "engine/desktop/gl_sky.h"
#include "engine/desktop/gl_water.h"
#include "engine/render/render_registry.h"
#include "platform/render.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace {

// The haze at the horizon, pale enough that the deep sea reads darker than it.
constexpr glm::vec3 kHaze{0.62f, 0.76f, 0.88f};
// Where the far world fades into it, as shares of the far plane: the game
// camera's sea is clear, and the water is whole haze before it is cut off.
constexpr float kHazeStartShare = 0.15f;
constexpr float kHazeEndShare = 0.85f;
// With no Light in the scene: high up behind a camera that looks along +z, a
// little to its right, so the faces it sees are lit and the sides differ.
constexpr glm::vec3 kDefaultSunDirection{-0.35f, -1.0f, 0.6f};
// Keeps the depth range usable whatever the camera was given.
constexpr float kMinNearPlane = 0.01f;

glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(Color c) { return {c.r, c.g, c.b}; }

// The sun and the ambient light from the first enabled Light, else the default sun.
void LightView(GlSceneView& view) {
    for (ObjectId id : RenderRegistry::Of(detail::RenderKind::Light)) {
        const auto* light = RenderRegistry::Resolve<Light>(id);
        if (!light || !light->isActiveAndEnabled()) continue;
        view.lightDirection = glm::normalize(ToGlm(light->transform().forward()));
        view.lightColor = ToGlm(light->color) * light->intensity;
        view.ambient = ToGlm(light->ambient);
        return;
    }
    view.lightDirection = glm::normalize(kDefaultSunDirection);
    view.lightColor = glm::vec3(1.0f);
    view.ambient = ToGlm(Light::kDefaultAmbient);
}

// The projection matches Camera::WorldToScreenPoint: the vertical field of
// view spans the drawable's height and pixels are square. The world and the
// view are both left-handed (x right, y up, z away from the eye), as GL's
// clip space is, so nothing is mirrored.
GlSceneView MakeView(const Camera& camera, int width, int height, float timeSeconds) {
    const Transform& eye = camera.transform();
    const Quaternion q = eye.rotation();
    const glm::quat rotation(q.w, q.x, q.y, q.z);
    const glm::vec3 position = ToGlm(eye.position());
    const glm::mat4 worldToView =
        glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -position);
    const float nearPlane = std::max(camera.nearClipPlane, kMinNearPlane);
    const float farPlane = std::max(camera.farClipPlane, nearPlane * 2.0f);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float fieldOfView = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f));

    GlSceneView view;
    view.viewProjection =
        glm::perspectiveLH_NO(fieldOfView, aspect, nearPlane, farPlane) * worldToView;
    view.eye = position;
    view.right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    view.up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    view.timeSeconds = timeSeconds;
    view.hazeColor = kHaze;
    view.hazeStart = farPlane * kHazeStartShare;
    view.hazeEnd = farPlane * kHazeEndShare;
    view.farPlane = farPlane;
    LightView(view);
    return view;
}

}  // namespace

GlSceneRenderer::GlSceneRenderer() = default;
GlSceneRenderer::~GlSceneRenderer() = default;

std::unique_ptr<GlSceneRenderer> GlSceneRenderer::Create(std::string& error) {
    std::unique_ptr<GlSceneRenderer> renderer(new GlSceneRenderer());
    renderer->meshes_ = GlMeshes::Create(error);
    if (!renderer->meshes_) return nullptr;
    renderer->sky_ = GlSky::Create(error);
    if (!renderer->sky_) return nullptr;
    renderer->water_ = GlWater::Create(error);
    if (!renderer->water_) return nullptr;
    renderer->ribbons_ = GlRibbons::Create(error);
    if (!renderer->ribbons_) return nullptr;
    renderer->particles_ = GlParticles::Create(error);
    if (!renderer->particles_) return nullptr;
    return renderer;
}

void GlSceneRenderer::Draw(int drawableWidth, int drawableHeight, float timeSeconds) {
    drawCalls_ = 0;
    if (drawableWidth <= 0 || drawableHeight <= 0) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const GlSceneView view = MakeView(*camera, drawableWidth, drawableHeight, timeSeconds);

    glViewport(0, 0, drawableWidth, drawableHeight);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    // The sky covers every pixel, so no colour clear is needed under it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    drawCalls_ += sky_->Draw(view);
    glDepthMask(GL_TRUE);

    // Opaque first, so everything blended after it is tested against it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our meshes' front faces, seen through a left-handed view
    drawCalls_ += meshes_->Draw(view);

    // The sea writes depth, so effects under a crest are hidden by it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawCalls_ += water_->Draw(view);

    // Effects overlap each other freely: tested against depth, never writing it.
    glDepthMask(GL_FALSE);
    drawCalls_ += ribbons_->Draw(view);
    drawCalls_ += particles_->Draw(view);

    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
