#pragma once

#include "engine/desktop/gl_handle.h"

#include <string>

// Small helpers for the renderers' shader programs. Every call needs a current
// OpenGL 3.3 core context.
namespace GlShader {

// A fragment shader that paints each fragment its interpolated vertex colour
// (`vColor`, premultiplied where the draw blends), for the programs whose
// look is all in their vertices.
inline constexpr const char* kVertexColorFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragment;
void main() {
    fragment = vColor;
}
)";

// Compiles and links a program from GLSL 330 core sources. Returns an empty
// handle and fills
// `error` with the compiler's or linker's log when either fails.
GlProgram CompileProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace GlShader
