/*
 * Draws the enabled MeshRenderers as instances grouped by primitive. Create compiles the program,
 * packs the primitives' triangles into one buffer and notes each one's range; after that, Draw has
 * Collect sort the frame's objects into instances_, lays the lists end to end in the instance
 * buffer and aims the attributes at each run through PointInstancesAt. ranges_ and instances_
 * share one index, the PrimitiveMesh value, which pairs a list with its triangles. Attribute
 * locations 0 to 5 tie the shader, Create and PointInstancesAt together, so they must change as
 * one. Depth, cull and blend state is the caller's to set.
 */
#include "engine/desktop/gl_meshes.h"

#include "engine/desktop/gl_shader.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/render_registry.h"
#include "platform/transform.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstddef>

namespace {

// Rotate turns a vector by a unit quaternion without building a matrix; a quaternion of another
// length would also distort the shape. Because vColor is flat, a triangle takes its whole colour,
// haze included, from one vertex, by GL's default its last.
constexpr const char* kVertexShader = R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 instancePosition;
layout(location = 3) in vec4 instanceRotation;
layout(location = 4) in vec3 instanceScale;
layout(location = 5) in vec3 instanceColor;
uniform mat4 viewProjection;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 eye;
uniform vec3 hazeColor;
uniform vec2 hazeRange;  // metres from the eye where the haze starts and where it is whole
flat out vec3 vColor;
vec3 Rotate(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main() {
    vec3 world = instancePosition + Rotate(instanceRotation, position * instanceScale);
    // Dividing by the scale keeps normals perpendicular to faces stretched unevenly.
    vec3 n = normalize(Rotate(instanceRotation, normal / instanceScale));
    float diffuse = max(dot(n, -lightDirection), 0.0);
    float haze = smoothstep(hazeRange.x, hazeRange.y, distance(world, eye));
    vColor = mix(instanceColor * (ambient + lightColor * diffuse), hazeColor, haze);
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(flat in vec3 vColor;
out vec4 fragment;
void main() {
    fragment = vec4(vColor, 1.0);
}
)";

// Below this a scaled axis draws nothing, and its normals would divide by zero.
constexpr float kMinScale = 1e-6f;

}  // namespace

std::unique_ptr<GlMeshes> GlMeshes::Create(std::string& error) {
    std::unique_ptr<GlMeshes> meshes(new GlMeshes());
    meshes->program_ = GlShader::CompileProgram(kVertexShader, kFragmentShader, error);
    if (!meshes->program_) return nullptr;
    const GLuint program = meshes->program_;
    // A uniform the linker dropped as unused gives -1 here, and the glUniform calls in Draw
    // silently ignore that location.
    meshes->viewProjectionUniform_ = glGetUniformLocation(program, "viewProjection");
    meshes->lightDirectionUniform_ = glGetUniformLocation(program, "lightDirection");
    meshes->lightColorUniform_ = glGetUniformLocation(program, "lightColor");
    meshes->ambientUniform_ = glGetUniformLocation(program, "ambient");
    meshes->eyeUniform_ = glGetUniformLocation(program, "eye");
    meshes->hazeColorUniform_ = glGetUniformLocation(program, "hazeColor");
    meshes->hazeRangeUniform_ = glGetUniformLocation(program, "hazeRange");

    std::vector<MeshVertex> vertices;
    for (int kind = 0; kind < kPrimitiveMeshCount; ++kind) {
        const std::vector<MeshVertex> mesh =
            MeshPrimitives::Build(static_cast<PrimitiveMesh>(kind));
        // Recorded before the insert, while vertices.size() still equals the vertices packed so
        // far: if the first mesh has 36 vertices, it gets first 0 and count 36, and the second
        // starts at 36.
        meshes->ranges_[static_cast<std::size_t>(kind)] = {static_cast<GLint>(vertices.size()),
                                                           static_cast<GLsizei>(mesh.size())};
        vertices.insert(vertices.end(), mesh.begin(), mesh.end());
    }

    meshes->vertexArray_ = GlVertexArray::Generate();
    meshes->meshBuffer_ = GlBuffer::Generate();
    meshes->instanceBuffer_ = GlBuffer::Generate();
    glBindVertexArray(meshes->vertexArray_);
    // glVertexAttribPointer stores the buffer bound at the time of the call in the vertex array,
    // so meshBuffer_ must be bound before attributes 0 and 1 are described.
    glBindBuffer(GL_ARRAY_BUFFER, meshes->meshBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // Divisor 1 advances these attributes once per instance instead of once per vertex. They get
    // no pointer here, since PointInstancesAt sets it before each draw.
    for (GLuint attribute = 2; attribute <= 5; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return meshes;
}

GlMeshes::~GlMeshes() = default;

void GlMeshes::Collect() {
    for (auto& list : instances_) list.clear();
    for (ObjectId id : RenderRegistry::Of(detail::RenderKind::Mesh)) {
        const auto* mesh = RenderRegistry::Resolve<MeshRenderer>(id);
        // An id may resolve to nothing, so the null test has to come before the enabled test.
        if (!mesh || !mesh->isActiveAndEnabled()) continue;
        const auto kind = static_cast<std::size_t>(mesh->mesh);
        // A value outside the enum's range would index past the array; a negative one turns into a
        // huge size_t and is rejected here as well.
        if (kind >= instances_.size()) continue;
        const Transform& placement = mesh->transform();
        const Vector3 scale = placement.lossyScale();
        // A single axis under the limit drops the whole object, because the shader divides the
        // normal by all three. Magnitudes are compared, so a scale of -2 passes.
        if (std::abs(scale.x) < kMinScale || std::abs(scale.y) < kMinScale ||
            std::abs(scale.z) < kMinScale) {
            continue;
        }
        const Vector3 position = placement.position();
        const Quaternion rotation = placement.rotation();
        const Color color = mesh->color;
        instances_[kind].push_back({{position.x, position.y, position.z},
                                    {rotation.x, rotation.y, rotation.z, rotation.w},
                                    {scale.x, scale.y, scale.z},
                                    {color.r, color.g, color.b}});
    }
}

// Expects vertexArray_ and instanceBuffer_ to be bound, as the pointers are recorded in the one
// and refer to the other. Offsets are in bytes: an Instance is 13 floats, 52 bytes, so for
// firstInstance 10 the rotation starts at 520 + 12 = 532.
void GlMeshes::PointInstancesAt(std::size_t firstInstance) {
    const auto attribute = [firstInstance](GLuint index, GLint size, std::size_t member) {
        glVertexAttribPointer(
            index, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<const void*>(firstInstance * sizeof(Instance) + member));
    };
    attribute(2, 3, offsetof(Instance, position));
    attribute(3, 4, offsetof(Instance, rotation));
    attribute(4, 3, offsetof(Instance, scale));
    attribute(5, 3, offsetof(Instance, color));
}

int GlMeshes::Draw(const GlSceneView& view) {
    Collect();
    std::size_t total = 0;
    for (const auto& list : instances_) total += list.size();
    // Leaves before any GL call, so an empty scene changes no state and uploads nothing.
    if (total == 0) return 0;

    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(lightDirectionUniform_, 1, glm::value_ptr(view.lightDirection));
    glUniform3fv(lightColorUniform_, 1, glm::value_ptr(view.lightColor));
    glUniform3fv(ambientUniform_, 1, glm::value_ptr(view.ambient));
    glUniform3fv(eyeUniform_, 1, glm::value_ptr(view.eye));
    glUniform3fv(hazeColorUniform_, 1, glm::value_ptr(view.hazeColor));
    glUniform2f(hazeRangeUniform_, view.hazeStart, view.hazeEnd);
    glBindVertexArray(vertexArray_);
    // The array buffer binding is not part of the vertex array, so it is set by hand; the uploads
    // below and PointInstancesAt both work on it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Orphaned each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);

    int drawCalls = 0;
    // Counts the instances already placed in the buffer. Lists of 3, 0 and 5 give runs starting at
    // 0 and 3, and two draw calls.
    std::size_t first = 0;
    for (std::size_t kind = 0; kind < instances_.size(); ++kind) {
        const std::vector<Instance>& list = instances_[kind];
        if (list.empty()) continue;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Instance)),
                        static_cast<GLsizeiptr>(list.size() * sizeof(Instance)), list.data());
        // GL 3.3 has no base instance: the instance attributes move to this
        // primitive's run instead.
        PointInstancesAt(first);
        glDrawArraysInstanced(GL_TRIANGLES, ranges_[kind].first, ranges_[kind].count,
                              static_cast<GLsizei>(list.size()));
        ++drawCalls;
        // Must advance by exactly the run just uploaded, or the next one would overwrite it or run
        // past the storage sized from total.
        first += list.size();
    }
    // instanceBuffer_ stays bound to GL_ARRAY_BUFFER on return; GlSceneRenderer::Draw unbinds it
    // at the end of the frame.
    glBindVertexArray(0);
    return drawCalls;
}
