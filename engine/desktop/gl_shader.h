#pragma once

#include "engine/desktop/gl_handle.h"

#include <string>

// Small helpers for the renderers' shader programs. Every call needs a current
// OpenGL 3.3 core context.
namespace GlShader {

// Compiles and links a program from GLSL 330 core sources. Returns an empty
// handle and fills
// `error` with the compiler's or linker's log when either fails.
GlProgram CompileProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace GlShader
