/*
 * Paints the background as a grid of triangles over the whole screen, with no stored vertices.
 * Create builds the program and sends the grid's size once; Draw sends the camera and colours each
 * frame, and the vertex shader works out each corner's colour. Draw sets no depth or blend state
 * itself, so that is up to its caller.
 */
#include "engine/desktop/gl_sky.h"

#include "engine/desktop/gl_scene_view.h"
#include "engine/desktop/gl_shader.h"

#include <glm/gtc/type_ptr.hpp>

namespace {

// Bands across and up the screen: the colour bends with the view's height
// angle, which changes mostly up the screen.
constexpr int kColumns = 4;
constexpr int kRows = 24;

// Vertex 31 is corner 1 of cell 5: column 1, row 1, plus (1, 0), gives grid point (2, 1) and clip
// (0, -0.917). A direction with y of 0.25 has height 0.5, halfway from horizon to zenith; below
// the horizon height stays 0.
constexpr const char* kVertexShader = R"(uniform mat4 toWorld;  // clip space to world
uniform vec3 eye;
uniform vec3 horizon;
uniform vec3 zenith;
uniform int columns;
uniform int rows;
out vec4 vColor;
const ivec2 kCorners[6] =
    ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 corner = ivec2(cell % columns, cell / columns) + kCorners[gl_VertexID % 6];
    vec2 clip = vec2(corner) / vec2(columns, rows) * 2.0 - 1.0;
    vec4 far = toWorld * vec4(clip, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - eye);
    // Most of the change close over the horizon, as a hazy sky has it.
    float height = sqrt(clamp(direction.y, 0.0, 1.0));
    vColor = vec4(mix(horizon, zenith, height), 1.0);
    gl_Position = vec4(clip, 1.0, 1.0);
}
)";

// The sky's colour straight up; at the horizon it is the view's haze.
constexpr glm::vec3 kZenith{0.30f, 0.52f, 0.80f};

}  // namespace

std::unique_ptr<GlSky> GlSky::Create(std::string& error) {
    std::unique_ptr<GlSky> sky(new GlSky());
    sky->program_ = GlShader::CompileProgram(kVertexShader, GlShader::kVertexColorFragment, error);
    if (!sky->program_) return nullptr;
    const GLuint program = sky->program_;
    sky->toWorldUniform_ = glGetUniformLocation(program, "toWorld");
    sky->eyeUniform_ = glGetUniformLocation(program, "eye");
    sky->horizonUniform_ = glGetUniformLocation(program, "horizon");
    sky->zenithUniform_ = glGetUniformLocation(program, "zenith");
    glUseProgram(program);
    // Uniforms go to the program in use and stay with it, so Draw need not resend these.
    glUniform1i(glGetUniformLocation(program, "columns"), kColumns);
    glUniform1i(glGetUniformLocation(program, "rows"), kRows);
    glUseProgram(0);
    sky->vertexArray_ = GlVertexArray::Generate();
    return sky;
}

GlSky::~GlSky() = default;

int GlSky::Draw(const GlSceneView& view) {
    // Takes the corners' far-plane points back to world space, where subtracting the eye leaves
    // the view direction.
    const glm::mat4 toWorld = glm::inverse(view.viewProjection);
    glUseProgram(program_);
    glUniformMatrix4fv(toWorldUniform_, 1, GL_FALSE, glm::value_ptr(toWorld));
    glUniform3fv(eyeUniform_, 1, glm::value_ptr(view.eye));
    glUniform3fv(horizonUniform_, 1, glm::value_ptr(view.hazeColor));
    glUniform3fv(zenithUniform_, 1, glm::value_ptr(kZenith));
    glBindVertexArray(vertexArray_);
    // 4 by 24 cells of 6 vertices make 576.
    glDrawArrays(GL_TRIANGLES, 0, kColumns * kRows * 6);
    glBindVertexArray(0);
    return 1;
}
