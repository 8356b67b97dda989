#pragma once

#include "engine/desktop/gl_handle.h"

#include <string>

// Small helpers for the renderers' shader programs. Every call needs a current
// context: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 (WebGL 2) in a browser.
namespace GlShader {

// A fragment shader that paints each fragment its interpolated vertex colour
// (`vColor`, premultiplied where the draw blends), for the programs whose
// look is all in their vertices.
inline constexpr const char* kVertexColorFragment = R"(in vec4 vColor;
out vec4 fragment;
void main() {
    fragment = vColor;
}
)";

// Compiles and links a program. The sources carry no version line: the same
// GLSL serves OpenGL 3.3 core and OpenGL ES 3.0, and each is compiled after
// the context's own preamble (ContextPreamble). Returns an empty handle and
// fills `error` with the compiler's or linker's log when either fails.
GlProgram CompileProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// The version line (and, for OpenGL ES, the default precisions) that the
// window's context takes: defined beside the context it describes.
const char* ContextPreamble();

}  // namespace GlShader
