#pragma once

#include <epoxy/gl.h>

#include <utility>

// Ownership of one GL object: deleted with the handle, moved but never copied,
// so a renderer's programs, buffers and textures go when the renderer does and
// a failed Create leaks nothing. It reads as the GLuint GL wants, so calls such
// as glUseProgram(program_) stay as GL writes them. The context must still be
// current when a handle goes: the window outlives its renderers.
template <class Kind>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : id_(id) {}
    ~GlHandle() { Release(); }
    GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            Release();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    // A new object of the kind (not for programs, which come from linking).
    static GlHandle Generate() { return GlHandle(Kind::Generate()); }

    operator GLuint() const { return id_; }  // 0 while it holds nothing

private:
    void Release() {
        if (id_ != 0) Kind::Delete(id_);
        id_ = 0;
    }

    GLuint id_ = 0;
};

struct GlProgramKind {
    static void Delete(GLuint id) { glDeleteProgram(id); }
};

struct GlBufferKind {
    static GLuint Generate() {
        GLuint id = 0;
        glGenBuffers(1, &id);
        return id;
    }
    static void Delete(GLuint id) { glDeleteBuffers(1, &id); }
};

struct GlVertexArrayKind {
    static GLuint Generate() {
        GLuint id = 0;
        glGenVertexArrays(1, &id);
        return id;
    }
    static void Delete(GLuint id) { glDeleteVertexArrays(1, &id); }
};

struct GlTextureKind {
    static GLuint Generate() {
        GLuint id = 0;
        glGenTextures(1, &id);
        return id;
    }
    static void Delete(GLuint id) { glDeleteTextures(1, &id); }
};

using GlProgram = GlHandle<GlProgramKind>;
using GlBuffer = GlHandle<GlBufferKind>;
using GlVertexArray = GlHandle<GlVertexArrayKind>;
using GlTexture = GlHandle<GlTextureKind>;
