/*
 * Gathers the particles of every enabled system into one instance list and draws them as
 * camera-facing quads. Draw clears instances_, lets Add append each system's particles with size
 * and colour already worked out for their age, then uploads the list and issues a single instanced
 * draw. Normal and additive particles can share that draw because the difference lies only in the
 * alpha Add writes, not in GL state. The caller must have set the premultiplied blend function
 * beforehand.
 */
#include "engine/desktop/gl_particles.h"

#include "engine/desktop/gl_shader.h"
#include "engine/render/render_registry.h"
#include "platform/render.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace {

// The quad's corners come from the vertex number of a four-vertex strip.
constexpr const char* kVertexShader = R"(layout(location = 0) in vec4 centreAndSize;
layout(location = 1) in vec4 color;
uniform mat4 viewProjection;
uniform vec3 cameraRight;
uniform vec3 cameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0;
    vec3 offset = (cameraRight * vCorner.x + cameraUp * vCorner.y) * (0.5 * centreAndSize.w);
    vColor = color;
    gl_Position = viewProjection * vec4(centreAndSize.xyz + offset, 1.0);
}
)";

// Coverage is whole out to half the radius and falls to zero at the rim, so the quad's corners, at
// length 1.41, vanish. Scaling all four channels together keeps the colour premultiplied and
// leaves an additive particle's alpha at zero.
constexpr const char* kFragmentShader = R"(in vec2 vCorner;
in vec4 vColor;
out vec4 fragment;
void main() {
    float coverage = 1.0 - smoothstep(0.5, 1.0, length(vCorner));
    fragment = vColor * coverage;
}
)";

}  // namespace

std::unique_ptr<GlParticles> GlParticles::Create(std::string& error) {
    std::unique_ptr<GlParticles> particles(new GlParticles());
    particles->program_ = GlShader::CompileProgram(kVertexShader, kFragmentShader, error);
    if (!particles->program_) return nullptr;
    const GLuint program = particles->program_;
    particles->viewProjectionUniform_ = glGetUniformLocation(program, "viewProjection");
    particles->cameraRightUniform_ = glGetUniformLocation(program, "cameraRight");
    particles->cameraUpUniform_ = glGetUniformLocation(program, "cameraUp");
    particles->vertexArray_ = GlVertexArray::Generate();
    particles->instanceBuffer_ = GlBuffer::Generate();
    glBindVertexArray(particles->vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particles->instanceBuffer_);
    glEnableVertexAttribArray(0);
    // Reads four floats from centre on, so size arrives as the w of centreAndSize. This holds only
    // while size directly follows centre in Instance.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, centre)));
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return particles;
}

GlParticles::~GlParticles() = default;

void GlParticles::Add(const ParticleSystem& system) {
    for (const ParticleSystem::Particle& particle : system.particles()) {
        // A lifetime of zero or less would make the division meaningless, so such a particle takes
        // the end look at once.
        const float t = particle.lifetime > 0.0f
                            ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f)
                            : 1.0f;
        const float size = system.startSize + (system.endSize - system.startSize) * t;
        const Color from = system.startColor;
        const Color to = system.endColor;
        // Colour and alpha are mixed first and multiplied afterwards. Halfway from opaque red to
        // transparent black, alpha is 0.5 and red 0.5 * 0.5 = 0.25.
        const float alpha = from.a + (to.a - from.a) * t;
        const float r = (from.r + (to.r - from.r) * t) * alpha;
        const float g = (from.g + (to.g - from.g) * t) * alpha;
        const float b = (from.b + (to.b - from.b) * t) * alpha;
        // The additive case zeroes only the stored alpha; r, g and b were already scaled by the
        // real one, so these particles still fade out.
        instances_.push_back({{particle.position.x, particle.position.y, particle.position.z},
                              size,
                              {r, g, b, system.additive ? 0.0f : alpha}});
    }
}

int GlParticles::Draw(const GlSceneView& view) {
    instances_.clear();
    for (ObjectId id : RenderRegistry::Of(detail::RenderKind::Particles)) {
        const auto* system = RenderRegistry::Resolve<ParticleSystem>(id);
        if (system && system->isActiveAndEnabled()) Add(*system);
    }
    // With no instances there is nothing to upload, and GL state stays untouched.
    if (instances_.empty()) return 0;

    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(cameraRightUniform_, 1, glm::value_ptr(view.right));
    glUniform3fv(cameraUpUniform_, 1, glm::value_ptr(view.up));
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances_.data());
    // No attribute holds the corners: vertex numbers 0 to 3 become (-1,-1), (1,-1), (-1,1) and
    // (1,1) in the shader, the order a strip needs to form a quad.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
    glBindVertexArray(0);
    return 1;
}
