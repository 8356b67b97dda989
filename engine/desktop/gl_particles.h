#pragma once

#include "engine/desktop/gl_handle.h"
#include "engine/desktop/gl_scene_view.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

class ParticleSystem;

// Every live particle as a round, soft-edged billboard facing the camera: one
// instance each, all systems in one draw call. Colours are premultiplied, and
// an additive system's particles carry zero alpha, so under the one blend
// function (one, one minus source alpha) they add light while the others
// cover; no second pass is needed. Tests depth, writes none.
class GlParticles {
public:
    // Needs a current GL 3.3 context; nullptr with `error` when the shader fails.
    static std::unique_ptr<GlParticles> Create(std::string& error);
    ~GlParticles();
    GlParticles(const GlParticles&) = delete;
    GlParticles& operator=(const GlParticles&) = delete;

    // Returns the draw calls made.
    int Draw(const GlSceneView& view);

private:
    GlParticles() = default;

    struct Instance {
        float centre[3];  // world
        float size;       // metres across
        float color[4];   // premultiplied; alpha 0 adds light
    };

    void Add(const ParticleSystem& system);

    GlProgram program_;
    GlVertexArray vertexArray_;
    GlBuffer instanceBuffer_;
    GLint viewProjectionUniform_ = -1;
    GLint cameraRightUniform_ = -1;
    GLint cameraUpUniform_ = -1;
    std::vector<Instance> instances_;  // reused every frame: cleared, never shrunk
};
