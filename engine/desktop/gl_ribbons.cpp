/*
 * Builds ribbon triangles for the enabled lines and trails and draws them together. AddLine and
 * AddTrail each refill spine_ with world positions, half widths and premultiplied colours, then
 * AddSpine widens that spine towards both sides and appends the result to vertices_. So spine_
 * holds one ribbon at a time, while vertices_ grows over the whole frame and is cleared only at
 * the start of Draw. Lines go in before trails, so trails blend over them.
 */
#include "engine/desktop/gl_ribbons.h"

#include "engine/desktop/gl_shader.h"
#include "engine/render/render_registry.h"
#include "platform/line_renderer.h"
#include "platform/render.h"
#include "platform/transform.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace {

constexpr const char* kVertexShader = R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
uniform mat4 viewProjection;
out vec4 vColor;
void main() {
    vColor = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// A trail's head closer than this to its newest point adds nothing to draw.
constexpr float kMinHeadGap = 1e-4f;

// Mixes the plain colours first and multiplies by the mixed alpha last. t is not clamped here;
// both callers pass 0 to 1.
Color Premultiplied(Color from, Color to, float t) {
    const Color c{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                  from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

Vector3 ToVector(glm::vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace

std::unique_ptr<GlRibbons> GlRibbons::Create(std::string& error) {
    std::unique_ptr<GlRibbons> ribbons(new GlRibbons());
    ribbons->program_ =
        GlShader::CompileProgram(kVertexShader, GlShader::kVertexColorFragment, error);
    if (!ribbons->program_) return nullptr;
    ribbons->viewProjectionUniform_ = glGetUniformLocation(ribbons->program_, "viewProjection");
    ribbons->vertexArray_ = GlVertexArray::Generate();
    ribbons->vertexBuffer_ = GlBuffer::Generate();
    glBindVertexArray(ribbons->vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbons->vertexBuffer_);
    glEnableVertexAttribArray(0);
    // The pointers name the buffer object, not its storage, so they stay valid when Draw gives the
    // buffer new storage each frame.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return ribbons;
}

GlRibbons::~GlRibbons() = default;

void GlRibbons::AddLine(const LineRenderer& line, glm::vec3 eye) {
    const int count = line.positionCount();
    // A single point has no direction, and the check also keeps count - 1 below from being zero.
    if (count < 2) return;
    spine_.clear();
    const Transform& placement = line.transform();
    for (int i = 0; i < count; ++i) {
        // Spread by index, not by distance: five points get 0, 0.25, 0.5, 0.75 and 1 however
        // unevenly they are spaced.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const Vector3 point = line.GetPosition(i);
        const float width = line.startWidth + (line.endWidth - line.startWidth) * t;
        spine_.push_back({line.useWorldSpace ? point : placement.TransformPoint(point),
                          width * 0.5f, Premultiplied(line.startColor, line.endColor, t)});
    }
    AddSpine(line.loop, eye);
}

void GlRibbons::AddTrail(const TrailRenderer& trail, glm::vec3 eye) {
    const int count = trail.pointCount();
    // Needed before the lookup of point count - 1 below. One recorded point is enough to go on,
    // since the head may supply the second.
    if (count == 0) return;
    spine_.clear();
    // By age rather than by place in the ribbon, so a point fades smoothly to
    // the end look as it nears its expiry instead of jumping when one expires.
    const auto add = [&](Vector3 position, float age) {
        // A trail time of zero or less would spoil the division, so its points keep the start
        // look.
        const float t = trail.time > 0.0f ? std::clamp(age / trail.time, 0.0f, 1.0f) : 0.0f;
        const float width = trail.startWidth + (trail.endWidth - trail.startWidth) * t;
        spine_.push_back(
            {position, width * 0.5f, Premultiplied(trail.startColor, trail.endColor, t)});
    };
    for (int i = 0; i < count; ++i) add(trail.GetPosition(i), trail.pointAge(i));
    // The ribbon reaches the object itself, not only its last recorded point.
    const Vector3 head = trail.transform().position();
    // The head goes in last, after the newest point, with age 0 and so the start look. Adding it
    // on top of that point would leave a segment with almost no direction to widen across.
    if (trail.emitting && Vector3::Distance(head, trail.GetPosition(count - 1)) > kMinHeadGap) {
        add(head, 0.0f);
    }
    AddSpine(false, eye);
}

// Appends six vertices per segment to vertices_. A spine of fewer than two points adds nothing,
// which covers a trail with one point and no separate head.
void GlRibbons::AddSpine(bool loop, glm::vec3 eye) {
    const std::size_t count = spine_.size();
    if (count < 2) return;
    const Vector3 eyePosition = ToVector(eye);
    const auto side = [&](std::size_t i) {
        // An open ribbon's ends stand in for their missing neighbour, while a loop wraps round.
        // With four points, point 0 uses 0 and 1 when open, 3 and 1 when looped.
        const std::size_t before = i > 0 ? i - 1 : (loop ? count - 1 : 0);
        const std::size_t after = i + 1 < count ? i + 1 : (loop ? 0 : count - 1);
        const SpinePoint& point = spine_[i];
        const Vector3 along = spine_[after].position - spine_[before].position;
        // The cross product is perpendicular both to the ribbon's run and to the line towards the
        // eye, which turns the flat side to the camera. Taking the run from both neighbours bends
        // the edge evenly at a corner.
        const Vector3 across = Vector3::Cross(along, eyePosition - point.position).normalized();
        return across * point.halfWidth;
    };
    const auto vertex = [](Vector3 position, Color color) {
        return Vertex{{position.x, position.y, position.z}, {color.r, color.g, color.b, color.a}};
    };
    // Four points make three segments when open and four in a loop, where the remainder below
    // leads the last one back to point 0.
    const std::size_t segments = loop ? count : count - 1;
    Vector3 sideA = side(0);
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t b = (s + 1) % count;
        const Vector3 sideB = side(b);
        const SpinePoint& pa = spine_[s];
        const SpinePoint& pb = spine_[b];
        const Vertex a0 = vertex(pa.position - sideA, pa.color);
        const Vertex a1 = vertex(pa.position + sideA, pa.color);
        const Vertex b0 = vertex(pb.position - sideB, pb.color);
        const Vertex b1 = vertex(pb.position + sideB, pb.color);
        // Separate triangles rather than a strip, so unconnected ribbons can share one draw. Their
        // facing is not controlled, so face culling must be off.
        vertices_.insert(vertices_.end(), {a0, a1, b1, a0, b1, b0});
        // The next segment starts with the very offset this one ended on, so the two share an edge
        // without a gap.
        sideA = sideB;
    }
}

int GlRibbons::Draw(const GlSceneView& view) {
    vertices_.clear();
    for (ObjectId id : RenderRegistry::Of(detail::RenderKind::Line)) {
        const auto* line = RenderRegistry::Resolve<LineRenderer>(id);
        if (line && line->isActiveAndEnabled()) AddLine(*line, view.eye);
    }
    for (ObjectId id : RenderRegistry::Of(detail::RenderKind::Trail)) {
        const auto* trail = RenderRegistry::Resolve<TrailRenderer>(id);
        if (trail && trail->isActiveAndEnabled()) AddTrail(*trail, view.eye);
    }
    // Reached with nothing to draw when every ribbon was disabled or too short; GL state is then
    // left alone.
    if (vertices_.empty()) return 0;

    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    return 1;
}
