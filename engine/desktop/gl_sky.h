#pragma once

#include "engine/desktop/gl_handle.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>

struct GlSceneView;

// The sky behind the scene: pale haze at the horizon and below it, deepening
// to blue overhead. It is a screen of a few bands whose corners take the
// colour of the view's direction through them, so each pixel only blends
// (a software driver pays for every pixel's shading).
class GlSky {
public:
    // Needs a current GL 3.3 context; nullptr with `error` when the shader fails.
    static std::unique_ptr<GlSky> Create(std::string& error);
    ~GlSky();
    GlSky(const GlSky&) = delete;
    GlSky& operator=(const GlSky&) = delete;

    // Covers the whole view without testing or writing depth; one draw call.
    int Draw(const GlSceneView& view);

private:
    GlSky() = default;

    GlProgram program_;
    GlVertexArray vertexArray_;  // empty: the corners come from the vertex number
    GLint toWorldUniform_ = -1;
    GLint eyeUniform_ = -1;
    GLint horizonUniform_ = -1;
    GLint zenithUniform_ = -1;
};
