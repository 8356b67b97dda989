/*
 * Builds GL programs from GLSL text and turns a failed step into a readable message.
 * CompileProgram compiles the vertex stage, then the fragment stage, then links, and stops at the
 * first failure, so `error` holds one step's log; success leaves it untouched.
 */
#include "engine/desktop/gl_shader.h"

namespace GlShader {

namespace {

// GL writes the log straight into the string's buffer, so the string is sized first; no log gives
// an empty string.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    // GLSL accepts a version line only ahead of all other code, so the preamble must be the first
    // string.
    const char* parts[] = {ContextPreamble(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error =
        (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram CompileProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return {};
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        // The vertex shader did compile, and nothing else would delete it on this way out.
        glDeleteShader(vertex);
        return {};
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program keeps what it needs; the shader objects can go at once.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    error = "link: " + ProgramLog(program);
    return {};
}

}  // namespace GlShader
