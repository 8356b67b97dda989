#include "engine/desktop/gl_water.h"

#include "engine/desktop/gl_shader.h"
#include "engine/render/render_registry.h"
#include "platform/render.h"
#include "platform/transform.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// The swell is the sum in WaterSurface::HeightAt (engine/water_surface.cpp),
// term for term, so ships float on the sea that is drawn; change both together
// (and the slope below, which is its derivative).
constexpr const char* kVertexShader = R"(uniform mat4 viewProjection;
uniform vec2 origin;    // world x and z of the grid's first corner
uniform vec2 cellSize;  // metres
uniform int cellsX;
uniform float restY;
uniform float amplitude;
uniform float wavenumber;  // radians per metre of the long swell
uniform float speed;
uniform float time;
uniform vec4 deepColor;
uniform vec4 shallowColor;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 eye;
uniform vec3 hazeColor;
uniform vec2 hazeRange;  // metres from the eye where the haze starts and where it is whole
// Blended across each triangle: a smooth swell.
out vec4 vColor;
const ivec2 kCorners[6] =
    ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 corner = ivec2(cell % cellsX, cell / cellsX) + kCorners[gl_VertexID % 6];
    vec2 xz = origin + vec2(corner) * cellSize;
    float along1 = xz.x * 0.9438 + xz.y * 0.3303;
    float along2 = xz.x * -0.3714 + xz.y * 0.9285;
    float phase1 = wavenumber * (along1 - speed * time);
    float phase2 = 1.9 * wavenumber * (along2 - 0.7255 * speed * time);
    float swell = 0.65 * sin(phase1) + 0.35 * sin(phase2);
    vec3 world = vec3(xz.x, restY + amplitude * swell, xz.y);
    // Lit here, once a vertex, with the slope from the sum's derivative: the
    // sea fills the screen, and a software rasteriser pays for every pixel's
    // shading (lit per pixel, the sea alone took 6 ms of a 720p frame).
    float slope1 = 0.65 * cos(phase1) * wavenumber;
    float slope2 = 0.35 * cos(phase2) * 1.9 * wavenumber;
    float dx = amplitude * (slope1 * 0.9438 + slope2 * -0.3714);
    float dz = amplitude * (slope1 * 0.3303 + slope2 * 0.9285);
    vec3 n = normalize(vec3(-dx, 1.0, -dz));
    vec4 base = mix(deepColor, shallowColor, clamp(swell * 0.5 + 0.5, 0.0, 1.0));
    vec3 lit = base.rgb * (ambient + lightColor * max(dot(n, -lightDirection), 0.0));
    // Whole haze is opaque, so the far water and the sky behind it meet in one colour.
    float haze = smoothstep(hazeRange.x, hazeRange.y, distance(world, eye));
    float alpha = mix(base.a, 1.0, haze);
    vColor = vec4(mix(lit, hazeColor, haze) * alpha, alpha);
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

constexpr int kMaxCells = 256;  // per axis
// The open sea past the grid: coarse, since it lies flat and only its haze
// changes across it, and under the deepest trough, so the grid always covers it.
constexpr int kOpenSeaCells = 48;
constexpr float kOpenSeaDrop = 0.05f;  // metres under the troughs

// The sea's part in view, as world x and z bounds: the frustum cut by the slab
// the swell moves in. Its extremes are frustum corners inside the slab and
// crossings of the frustum's edges with the slab's faces. Empty (min > max)
// when no part of the slab is in view.
struct SeaBounds {
    // Starts inside out, so the first point added sets both the minimum and the maximum.
    float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
    void Add(glm::vec3 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // Testing x is enough, because Add updates both axes together.
    bool empty() const { return minX > maxX; }
};

// Expects lowY to be no greater than highY. The inverse matrix takes the eight corners of the clip
// cube back to the world; bits 0, 1 and 2 of a corner's index choose its side in x, y and z.
SeaBounds InView(const glm::mat4& viewProjection, float lowY, float highY) {
    const glm::mat4 toWorld = glm::inverse(viewProjection);
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 clip((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f,
                             1.0f);
        const glm::vec4 world = toWorld * clip;
        // Undoes the perspective: the inverse leaves a w other than 1, and only after dividing by
        // it is this a world position.
        corners[static_cast<std::size_t>(i)] = glm::vec3(world) / world.w;
    }
    SeaBounds bounds;
    for (const glm::vec3& corner : corners) {
        if (corner.y >= lowY && corner.y <= highY) bounds.Add(corner);
    }
    // Corners whose indices differ in one bit share an edge. Skipping bits already set in a visits
    // each of the 12 edges once, from its lower index to its higher.
    for (int a = 0; a < 8; ++a) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (a & bit) continue;
            const glm::vec3 from = corners[static_cast<std::size_t>(a)];
            const glm::vec3 to = corners[static_cast<std::size_t>(a | bit)];
            for (const float y : {lowY, highY}) {
                // A positive product means both ends lie on the same side of the plane, so there
                // is no crossing. Level edges are skipped because the division below would be by
                // zero. An edge from y 10 to y -10 crosses y 0 at fraction 0.5.
                if ((from.y - y) * (to.y - y) > 0.0f || from.y == to.y) continue;
                bounds.Add(glm::mix(from, to, (y - from.y) / (to.y - from.y)));
            }
        }
    }
    return bounds;
}

}  // namespace

std::unique_ptr<GlWater> GlWater::Create(std::string& error) {
    std::unique_ptr<GlWater> water(new GlWater());
    water->program_ =
        GlShader::CompileProgram(kVertexShader, GlShader::kVertexColorFragment, error);
    if (!water->program_) return nullptr;
    const GLuint program = water->program_;
    water->viewProjectionUniform_ = glGetUniformLocation(program, "viewProjection");
    water->originUniform_ = glGetUniformLocation(program, "origin");
    water->cellSizeUniform_ = glGetUniformLocation(program, "cellSize");
    water->cellsXUniform_ = glGetUniformLocation(program, "cellsX");
    water->restYUniform_ = glGetUniformLocation(program, "restY");
    water->amplitudeUniform_ = glGetUniformLocation(program, "amplitude");
    water->wavenumberUniform_ = glGetUniformLocation(program, "wavenumber");
    water->speedUniform_ = glGetUniformLocation(program, "speed");
    water->timeUniform_ = glGetUniformLocation(program, "time");
    water->deepColorUniform_ = glGetUniformLocation(program, "deepColor");
    water->shallowColorUniform_ = glGetUniformLocation(program, "shallowColor");
    water->lightDirectionUniform_ = glGetUniformLocation(program, "lightDirection");
    water->lightColorUniform_ = glGetUniformLocation(program, "lightColor");
    water->ambientUniform_ = glGetUniformLocation(program, "ambient");
    water->eyeUniform_ = glGetUniformLocation(program, "eye");
    water->hazeColorUniform_ = glGetUniformLocation(program, "hazeColor");
    water->hazeRangeUniform_ = glGetUniformLocation(program, "hazeRange");
    water->vertexArray_ = GlVertexArray::Generate();
    return water;
}

GlWater::~GlWater() = default;

int GlWater::Draw(const GlSceneView& view) {
    int drawCalls = 0;
    bool bound = false;
    for (ObjectId id : RenderRegistry::Of(detail::RenderKind::Water)) {
        const auto* water = RenderRegistry::Resolve<WaterSurface>(id);
        if (!water || !water->isActiveAndEnabled()) continue;
        if (!(water->sizeX > 0.0f) || !(water->sizeZ > 0.0f)) continue;
        if (!bound) {
            bound = true;
            glUseProgram(program_);
            glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE,
                               glm::value_ptr(view.viewProjection));
            glUniform1f(timeUniform_, view.timeSeconds);
            glUniform3fv(lightDirectionUniform_, 1, glm::value_ptr(view.lightDirection));
            glUniform3fv(lightColorUniform_, 1, glm::value_ptr(view.lightColor));
            glUniform3fv(ambientUniform_, 1, glm::value_ptr(view.ambient));
            glUniform3fv(eyeUniform_, 1, glm::value_ptr(view.eye));
            glUniform3fv(hazeColorUniform_, 1, glm::value_ptr(view.hazeColor));
            glUniform2f(hazeRangeUniform_, view.hazeStart, view.hazeEnd);
            glBindVertexArray(vertexArray_);
        }
        const int cellsX = std::clamp(water->cellsX, 1, kMaxCells);
        const int cellsZ = std::clamp(water->cellsZ, 1, kMaxCells);
        const Vector3 centre = water->transform().position();
        const float cellX = water->sizeX / static_cast<float>(cellsX);
        const float cellZ = water->sizeZ / static_cast<float>(cellsZ);
        const float originX = centre.x - water->sizeX * 0.5f;
        const float originZ = centre.z - water->sizeZ * 0.5f;
        // A surface without a wavelength lies still, as HeightAt says.
        const bool swells = water->swellWavelength > 0.0f;
        const float amplitude = swells ? std::abs(water->swellAmplitude) : 0.0f;
        // Only the cells in view are drawn: the game camera sees a small part
        // of the sea, and a software driver shades every vertex sent, seen or
        // not. The window is whole cells of the same lattice, one more on
        // each side, so the surface drawn is the same.
        const Color deep = water->deepColor;
        const Color shallow = water->shallowColor;
        glUniform4f(deepColorUniform_, deep.r, deep.g, deep.b, deep.a);
        glUniform4f(shallowColorUniform_, shallow.r, shallow.g, shallow.b, shallow.a);
        const SeaBounds seen =
            InView(view.viewProjection, centre.y - amplitude, centre.y + amplitude);
        if (seen.empty()) {
            drawCalls += DrawOpenSea(view, centre.y - amplitude - kOpenSeaDrop);
            continue;
        }
        const auto cellOf = [](float world, float origin, float cell, int cells, float round) {
            const float index = std::floor((world - origin) / cell + round);
            return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(cells)));
        };
        const int firstX = std::max(cellOf(seen.minX, originX, cellX, cellsX, 0.0f) - 1, 0);
        const int endX = std::min(cellOf(seen.maxX, originX, cellX, cellsX, 1.0f) + 1, cellsX);
        const int firstZ = std::max(cellOf(seen.minZ, originZ, cellZ, cellsZ, 0.0f) - 1, 0);
        const int endZ = std::min(cellOf(seen.maxZ, originZ, cellZ, cellsZ, 1.0f) + 1, cellsZ);
        if (endX <= firstX || endZ <= firstZ) {
            drawCalls += DrawOpenSea(view, centre.y - amplitude - kOpenSeaDrop);
            continue;
        }
        glUniform2f(originUniform_, originX + static_cast<float>(firstX) * cellX,
                    originZ + static_cast<float>(firstZ) * cellZ);
        glUniform2f(cellSizeUniform_, cellX, cellZ);
        glUniform1i(cellsXUniform_, endX - firstX);
        glUniform1f(restYUniform_, centre.y);
        glUniform1f(amplitudeUniform_, swells ? water->swellAmplitude : 0.0f);
        glUniform1f(wavenumberUniform_,
                    swells ? 2.0f * std::numbers::pi_v<float> / water->swellWavelength : 0.0f);
        glUniform1f(speedUniform_, water->swellSpeed);
        glDrawArrays(GL_TRIANGLES, 0, (endX - firstX) * (endZ - firstZ) * 6);
        ++drawCalls;
        // Drawn after the grid, whose depth then spares the pixels under it.
        drawCalls += DrawOpenSea(view, centre.y - amplitude - kOpenSeaDrop);
    }
    if (bound) glBindVertexArray(0);
    return drawCalls;
}

int GlWater::DrawOpenSea(const GlSceneView& view, float height) {
    // A square round the eye as wide as the far plane reaches: its corners
    // fall past the far plane, where the haze is already whole.
    const float reach = view.farPlane;
    const float cell = 2.0f * reach / static_cast<float>(kOpenSeaCells);
    glUniform2f(originUniform_, view.eye.x - reach, view.eye.z - reach);
    glUniform2f(cellSizeUniform_, cell, cell);
    glUniform1i(cellsXUniform_, kOpenSeaCells);
    glUniform1f(restYUniform_, height);
    glUniform1f(amplitudeUniform_, 0.0f);
    glUniform1f(wavenumberUniform_, 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, kOpenSeaCells * kOpenSeaCells * 6);
    return 1;
}
