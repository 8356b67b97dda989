#pragma once

#include "engine/desktop/gl_handle.h"
#include "engine/desktop/gl_scene_view.h"
#include "platform/math.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

class LineRenderer;
class TrailRenderer;

// Lines and trails as flat ribbons turned to face the camera, rebuilt on the
// CPU every frame into one vertex buffer and drawn in one call, unlit and
// blended (premultiplied alpha), testing depth but not writing it.
class GlRibbons {
public:
    // Needs a current GL 3.3 context; nullptr with `error` when the shader fails.
    static std::unique_ptr<GlRibbons> Create(std::string& error);
    ~GlRibbons();
    GlRibbons(const GlRibbons&) = delete;
    GlRibbons& operator=(const GlRibbons&) = delete;

    // Returns the draw calls made.
    int Draw(const GlSceneView& view);

private:
    GlRibbons() = default;

    // A point of the ribbon's spine.
    struct SpinePoint {
        Vector3 position;  // world
        float halfWidth;   // metres
        Color color;       // premultiplied
    };
    struct Vertex {
        float position[3];
        float color[4];  // premultiplied
    };

    void AddLine(const LineRenderer& line, glm::vec3 eye);
    void AddTrail(const TrailRenderer& trail, glm::vec3 eye);
    // Turns spine_ into triangles; a loop also joins its last point to its first.
    void AddSpine(bool loop, glm::vec3 eye);

    GlProgram program_;
    GlVertexArray vertexArray_;
    GlBuffer vertexBuffer_;
    GLint viewProjectionUniform_ = -1;
    // Reused every frame: cleared, never shrunk.
    std::vector<SpinePoint> spine_;
    std::vector<Vertex> vertices_;
};
