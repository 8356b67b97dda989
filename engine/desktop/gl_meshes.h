#pragma once

#include "engine/desktop/gl_handle.h"
#include "engine/desktop/gl_scene_view.h"
#include "platform/render.h"

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

// The opaque meshes: every primitive lives in one static vertex buffer,
// uploaded once, and every enabled MeshRenderer becomes an instance of its
// primitive, so a scene costs one draw call per primitive in use. Lit by the
// sun and the ambient light in the vertex shader; the faces are flat, so the
// colour is constant across each one.
class GlMeshes {
public:
    // Needs a current GL 3.3 context; nullptr with `error` when the shader fails.
    static std::unique_ptr<GlMeshes> Create(std::string& error);
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    // Draws with depth test and writes on, back faces culled; returns the draw calls made.
    int Draw(const GlSceneView& view);

private:
    GlMeshes() = default;

    // One object's placement and colour, as the vertex shader reads it.
    struct Instance {
        float position[3];  // world, metres
        float rotation[4];  // unit quaternion x, y, z, w
        float scale[3];     // never zero on any axis
        float color[3];
    };
    // Where a primitive's triangles sit in the mesh buffer, in vertices.
    struct Range {
        GLint first = 0;
        GLsizei count = 0;
    };

    void Collect();
    void PointInstancesAt(std::size_t firstInstance);

    GlProgram program_;
    GlVertexArray vertexArray_;
    GlBuffer meshBuffer_;
    GlBuffer instanceBuffer_;
    GLint viewProjectionUniform_ = -1;
    GLint lightDirectionUniform_ = -1;
    GLint lightColorUniform_ = -1;
    GLint ambientUniform_ = -1;
    GLint eyeUniform_ = -1;
    GLint hazeColorUniform_ = -1;
    GLint hazeRangeUniform_ = -1;
    std::array<Range, kPrimitiveMeshCount> ranges_{};
    // This frame's instances by primitive; cleared, never shrunk, between frames.
    std::array<std::vector<Instance>, kPrimitiveMeshCount> instances_;
};
