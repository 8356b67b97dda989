#pragma once

#include <memory>
#include <string>

class Camera;
class GlMeshes;
class GlParticles;
class GlRibbons;
class GlSky;
class GlWater;
struct GlSceneView;

// Draws the 3D view from the main camera: the sky, the opaque meshes lit by the sun,
// then the sea, then lines and trails, then particles, each kind in as few
// draw calls as its data allows. Everything is found through the render
// registry, never by walking the scene. Without a main camera (the management
// map) a frame touches no GL state at all, leaving the screen to the UI.
//
// GL state on return from Draw, which the UI renderer draws over: depth test
// off and depth writes on, blending on with (one, one minus source alpha), no
// face culling, no program, vertex array or array buffer bound.
class GlSceneRenderer {
public:
    // Needs a current GL 3.3 context: compiles the shaders and uploads the
    // primitive meshes. nullptr with `error` when a shader is unusable.
    static std::unique_ptr<GlSceneRenderer> Create(std::string& error);
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Paints the sky over the whole drawable, clears depth and draws the scene, if
    // there is a main camera. `timeSeconds` is the swell's clock, the time
    // WaterSurface::HeightAt is asked about.
    void Draw(int drawableWidth, int drawableHeight, float timeSeconds);
    // Of the last Draw; 0 when it had no camera.
    int drawCalls() const { return drawCalls_; }

private:
    GlSceneRenderer();

    std::unique_ptr<GlSky> sky_;
    std::unique_ptr<GlMeshes> meshes_;
    std::unique_ptr<GlWater> water_;
    std::unique_ptr<GlRibbons> ribbons_;
    std::unique_ptr<GlParticles> particles_;
    int drawCalls_ = 0;
};
