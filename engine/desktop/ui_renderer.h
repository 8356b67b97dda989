#pragma once

#include "engine/desktop/gl_handle.h"
#include "engine/desktop/glyph_cache.h"
#include "engine/desktop/sprite_textures.h"
#include "engine/desktop/text_mesher.h"
#include "engine/desktop/texture_atlas.h"
#include "engine/desktop/ui_vertex.h"
#include "engine/ui/ui_draw_order.h"
#include "platform/ref.h"
#include "platform/ui.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

// Draws the screen-space UI over whatever the scene renderer drew: every
// graphic in draw order, as textured and coloured quads into one vertex
// buffer, with one atlas texture (plain colours, sprites and glyphs), so a
// whole screen is normally a single draw call.
class UiRenderer {
public:
    // Needs a current GL 3.3 context; nullptr with `error` when the shader or
    // the fonts are unusable.
    static std::unique_ptr<UiRenderer> Create(std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the UI at the drawable size, giving the button under the pointer
    // (if any) its hover look.
    void Draw(int drawableWidth, int drawableHeight, const Button* hovered);
    int drawCalls() const { return drawCalls_; }

private:
    UiRenderer() = default;

    void AddImage(const Image& image, Color color);
    void AddText(const Text& text, Color color);
    Color LookOf(const Graphic& graphic, Color color, const Button* hovered) const;
    void Flush(int drawableWidth, int drawableHeight);

    GlProgram program_;
    GlVertexArray vertexArray_;
    GlBuffer vertexBuffer_;
    GLint screenUniform_ = -1;
    std::unique_ptr<TextureAtlas> atlas_;
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<SpriteTextures> sprites_;
    std::unique_ptr<TextMesher> text_;
    UiDrawOrder order_;
    std::vector<Graphic*> graphics_;
    UiQuads quads_;
    int drawCalls_ = 0;
};
