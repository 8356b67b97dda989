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

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Draws the screen-space UI over whatever the scene renderer drew: every
// graphic in draw order, as textured and coloured quads into one vertex
// buffer, with one atlas texture (plain colours, sprites and glyphs). A
// screen is at most two draw calls: the opaque insides of plain panels,
// nearest first with depth, then everything that blends, in draw order, where
// no nearer opaque panel hides it. Software GL shades each covered pixel
// about once instead of once per stacked panel.
class UiRenderer {
public:
    // Needs a current GL 3.3 context; nullptr with `error` when the shader or
    // the fonts are unusable.
    static std::unique_ptr<UiRenderer> Create(std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the UI at the drawable size, giving the button under the pointer
    // (if any) its hover look: Build, then Submit.
    // and the focused one (if its ring shows) the focus ring.
    void Draw(int drawableWidth, int drawableHeight, const Button* hovered,
              const Button* focused = nullptr);
    // The two halves of Draw. Build lays out this frame's quads on the CPU
    // (and adds glyphs it meets for the first time to the atlas); Submit
    // uploads and draws them. The loop splits them to count the game's own
    // allocations apart from the GL driver's.
    void Build(const Button* hovered, const Button* focused = nullptr);
    void Submit(int drawableWidth, int drawableHeight) { Flush(drawableWidth, drawableHeight); }
    int drawCalls() const { return drawCalls_; }

private:
    UiRenderer() = default;

    void AddImage(const Image& image, const RectTransform& area, Color color);
    // A rectangle; an opaque one goes (all of it, or the part inside its
    // rounded rim) to the opaque pass.
    void AddRectangle(Rect rect, const AtlasRegion& region, Color color, float radius, bool opaque);
    void AddText(const Text& text, const RectTransform& area, Color color);
    // A dark band with a light one inside it around the button's drawn shape,
    // so the ring reads on light and dark ground alike.
    void AddFocusRing(const Button& button);
    Color LookOf(const Graphic& graphic, Color color, const Button* hovered) const;
    void Flush(int drawableWidth, int drawableHeight);

    // The vertices go to a ring of buffers, each grown and never shrunk, so a
    // steady frame writes into storage it already has (re-specifying a
    // buffer allocates in the driver) and never into the one the GPU may
    // still be reading from the frame before.
    struct VertexSlot {
        GlVertexArray vertexArray;
        GlBuffer buffer;
        GLsizeiptr capacity = 0;  // bytes
    };
    static constexpr std::size_t kVertexSlots = 3;

    GlProgram program_;
    GlProgram opaqueProgram_;  // plain colours, no texture, no rounding
    GLint opaqueScreenUniform_ = -1;
    std::array<VertexSlot, kVertexSlots> slots_;
    std::size_t nextSlot_ = 0;
    GLint screenUniform_ = -1;
    std::unique_ptr<TextureAtlas> atlas_;
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<SpriteTextures> sprites_;
    std::unique_ptr<TextMesher> text_;
    UiDrawOrder order_;
    std::vector<Graphic*> graphics_;
    UiQuads quads_;             // what blends, in draw order
    UiQuads opaque_;            // opaque parts, nearest first once built
    bool sortsOpaque_ = false;  // the framebuffer has depth to sort them with
    int drawCalls_ = 0;
};
