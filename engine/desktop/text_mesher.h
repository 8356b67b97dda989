#pragma once

#include "engine/desktop/glyph_cache.h"
#include "engine/desktop/ui_vertex.h"
#include "platform/ui.h"

#include <string_view>
#include <vector>

// Turns a label into glyph quads: the text wrapped at word breaks to its
// rectangle's width (and at every newline), the lines centred vertically in
// the rectangle and aligned as the label says; a label with a smallest size
// is drawn smaller until it fits. Pen positions are whole pixels so glyphs
// stay sharp.
class TextMesher {
public:
    explicit TextMesher(GlyphCache& glyphs) : glyphs_(glyphs) {}

    void Add(const Text& text, Rect rect, Color color, float uiScale, UiQuads& quads);

private:
    struct Line {
        std::size_t begin;  // byte offsets into the text
        std::size_t end;
        int width;  // pixels
    };
    void Wrap(std::string_view text, FontFace& face, int maxWidth);
    int Advance(FontFace& face, std::string_view text, std::size_t begin, std::size_t end);

    GlyphCache& glyphs_;
    std::vector<Line> lines_;
};

// Decodes the UTF-8 character at `at` and moves `at` past it; a malformed
// byte reads as U+FFFD and moves one byte, so any text draws.
char32_t NextCodepoint(std::string_view text, std::size_t& at);
