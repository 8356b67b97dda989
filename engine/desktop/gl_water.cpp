#include "engine/desktop/gl_water.h"

#include "engine/desktop/gl_shader.h"
#include "engine/render/render_registry.h"
#include "platform/render.h"
#include "platform/transform.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <numbers>

namespace {

// The swell is the sum in WaterSurface::HeightAt (engine/water_surface.cpp),
// term for term, so ships float on the sea that is drawn; change both together.
constexpr const char* kVertexShader = R"(#version 330 core
uniform mat4 viewProjection;
uniform vec2 origin;    // world x and z of the grid's first corner
uniform vec2 cellSize;  // metres
uniform int cellsX;
uniform float restY;
uniform float amplitude;
uniform float wavenumber;  // radians per metre of the long swell
uniform float speed;
uniform float time;
out vec3 vWorld;
out float vCrest;
const ivec2 kCorners[6] =
    ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 corner = ivec2(cell % cellsX, cell / cellsX) + kCorners[gl_VertexID % 6];
    vec2 xz = origin + vec2(corner) * cellSize;
    float along1 = xz.x * 0.9438 + xz.y * 0.3303;
    float along2 = xz.x * -0.3714 + xz.y * 0.9285;
    float wave1 = sin(wavenumber * (along1 - speed * time));
    float wave2 = sin(1.9 * wavenumber * (along2 - 0.7255 * speed * time));
    float swell = 0.65 * wave1 + 0.35 * wave2;
    vWorld = vec3(xz.x, restY + amplitude * swell, xz.y);
    vCrest = swell * 0.5 + 0.5;
    gl_Position = viewProjection * vec4(vWorld, 1.0);
}
)";

// The slope of each triangle comes from the screen-space derivatives of its
// position: exact for a flat face, and free of any normal the grid would store.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in float vCrest;
uniform vec4 deepColor;
uniform vec4 shallowColor;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambient;
out vec4 fragment;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (n.y < 0.0) n = -n;
    vec4 base = mix(deepColor, shallowColor, clamp(vCrest, 0.0, 1.0));
    vec3 lit = base.rgb * (ambient + lightColor * max(dot(n, -lightDirection), 0.0));
    fragment = vec4(lit * base.a, base.a);
}
)";

constexpr int kMaxCells = 256;  // per axis

}  // namespace

std::unique_ptr<GlWater> GlWater::Create(std::string& error) {
    std::unique_ptr<GlWater> water(new GlWater());
    water->program_ = GlShader::CompileProgram(kVertexShader, kFragmentShader, error);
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
    water->vertexArray_ = GlVertexArray::Generate();
    return water;
}

GlWater::~GlWater() = default;

int GlWater::Draw(const GlSceneView& view) {
    int drawCalls = 0;
    for (ObjectId id : RenderRegistry::Of(detail::RenderKind::Water)) {
        const auto* water = RenderRegistry::Resolve<WaterSurface>(id);
        if (!water || !water->isActiveAndEnabled()) continue;
        if (!(water->sizeX > 0.0f) || !(water->sizeZ > 0.0f)) continue;
        if (drawCalls == 0) {
            glUseProgram(program_);
            glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE,
                               glm::value_ptr(view.viewProjection));
            glUniform1f(timeUniform_, view.timeSeconds);
            glUniform3fv(lightDirectionUniform_, 1, glm::value_ptr(view.lightDirection));
            glUniform3fv(lightColorUniform_, 1, glm::value_ptr(view.lightColor));
            glUniform3fv(ambientUniform_, 1, glm::value_ptr(view.ambient));
            glBindVertexArray(vertexArray_);
        }
        const int cellsX = std::clamp(water->cellsX, 1, kMaxCells);
        const int cellsZ = std::clamp(water->cellsZ, 1, kMaxCells);
        const Vector3 centre = water->transform().position();
        glUniform2f(originUniform_, centre.x - water->sizeX * 0.5f, centre.z - water->sizeZ * 0.5f);
        glUniform2f(cellSizeUniform_, water->sizeX / static_cast<float>(cellsX),
                    water->sizeZ / static_cast<float>(cellsZ));
        glUniform1i(cellsXUniform_, cellsX);
        glUniform1f(restYUniform_, centre.y);
        // A surface without a wavelength lies still, as HeightAt says.
        const bool swells = water->swellWavelength > 0.0f;
        glUniform1f(amplitudeUniform_, swells ? water->swellAmplitude : 0.0f);
        glUniform1f(wavenumberUniform_,
                    swells ? 2.0f * std::numbers::pi_v<float> / water->swellWavelength : 0.0f);
        glUniform1f(speedUniform_, water->swellSpeed);
        const Color deep = water->deepColor;
        const Color shallow = water->shallowColor;
        glUniform4f(deepColorUniform_, deep.r, deep.g, deep.b, deep.a);
        glUniform4f(shallowColorUniform_, shallow.r, shallow.g, shallow.b, shallow.a);
        glDrawArrays(GL_TRIANGLES, 0, cellsX * cellsZ * 6);
        ++drawCalls;
    }
    if (drawCalls > 0) glBindVertexArray(0);
    return drawCalls;
}
