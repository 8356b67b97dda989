#pragma once

#include "engine/desktop/gl_handle.h"
#include "engine/desktop/gl_scene_view.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>

// The sea: each enabled WaterSurface is one draw of its grid, whose corners
// the vertex shader makes from the vertex number alone, so no grid is stored
// or uploaded and a surface may change its cells freely. The shader lifts each
// corner by the same swell as WaterSurface::HeightAt; the faces are shaded
// flat from their slope. Past the grid a flat open sea, a little lower than
// its troughs, reaches the far plane, so the water meets the haze at the
// horizon whichever way a camera looks.
class GlWater {
public:
    // Needs a current GL 3.3 context; nullptr with `error` when the shader fails.
    static std::unique_ptr<GlWater> Create(std::string& error);
    ~GlWater();
    GlWater(const GlWater&) = delete;
    GlWater& operator=(const GlWater&) = delete;

    // Draws blended over what is there, testing and writing depth; returns the draw calls made.
    int Draw(const GlSceneView& view);

private:
    GlWater() = default;
    // The flat open sea at `height`, with the surface's colours already set.
    int DrawOpenSea(const GlSceneView& view, float height);

    GlProgram program_;
    GlVertexArray vertexArray_;  // empty: core profile draws need one bound
    GLint viewProjectionUniform_ = -1;
    GLint originUniform_ = -1;
    GLint cellSizeUniform_ = -1;
    GLint cellsXUniform_ = -1;
    GLint restYUniform_ = -1;
    GLint amplitudeUniform_ = -1;
    GLint wavenumberUniform_ = -1;
    GLint speedUniform_ = -1;
    GLint timeUniform_ = -1;
    GLint deepColorUniform_ = -1;
    GLint shallowColorUniform_ = -1;
    GLint lightDirectionUniform_ = -1;
    GLint lightColorUniform_ = -1;
    GLint ambientUniform_ = -1;
    GLint eyeUniform_ = -1;
    GLint hazeColorUniform_ = -1;
    GLint hazeRangeUniform_ = -1;
};
