/*
 * Lays a label out and emits a textured quad for each glyph that has a picture. Add picks a pixel
 * size, has Wrap fill lines_ for that size, and tries smaller sizes until the block fits or the
 * limit is reached; it then walks the same lines once for the halo, if there is one, and once for
 * the text. Measuring and drawing both decode with NextCodepoint and use the same advances, so a
 * line's measured width matches what is drawn. lines_ is scratch space, overwritten by each Wrap.
 */
#include "engine/desktop/text_mesher.h"

#include <algorithm>
#include <cmath>

// The caller must keep `at` below the text's size, because the lead byte is read unchecked.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // A stray continuation byte has length 0, and a sequence cut off by the end of the text is too
    // long. Moving on one byte keeps callers' loops advancing.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    // The mask strips the length bits: for C3 A9 the length is 2, C3 & 1F is 3, and (3 << 6) | 29
    // gives E9, the letter é.
    char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return U'\uFFFD';
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return codepoint;
}

int TextMesher::Advance(FontFace& face, std::string_view text, std::size_t begin, std::size_t end) {
    int width = 0;
    for (std::size_t at = begin; at < end;)
        width += glyphs_.GlyphFor(face, NextCodepoint(text, at)).advance;
    return width;
}

// Empty lines are kept, so a newline at the end of the text adds a last line of width 0.
void TextMesher::Wrap(std::string_view text, FontFace& face, int maxWidth) {
    lines_.clear();
    std::size_t lineBegin = 0;
    while (lineBegin <= text.size()) {
        const std::size_t newline = std::min(text.find('\n', lineBegin), text.size());
        // Greedy: take words while they fit; a word wider than the line goes alone.
        std::size_t lineEnd = lineBegin;
        std::size_t at = lineBegin;
        while (at < newline) {
            // Searching from at + 1 steps over the space that ended the previous word. In "one two
            // three" with room for seven letters, the line end goes 3, 7, then 13 is too wide; the
            // line is bytes 0 to 7 and the next begins at 8.
            std::size_t wordEnd = text.find(' ', at + 1);
            wordEnd = std::min(wordEnd, newline);
            if (lineEnd > lineBegin && Advance(face, text, lineBegin, wordEnd) > maxWidth) break;
            lineEnd = wordEnd;
            at = wordEnd;
        }
        if (lineEnd == lineBegin) lineEnd = newline;
        lines_.push_back({lineBegin, lineEnd, Advance(face, text, lineBegin, lineEnd)});
        // The break's space (or the newline) belongs to neither line.
        lineBegin = lineEnd < newline ? lineEnd + 1 : newline + 1;
        if (newline == text.size() && lineEnd == newline) break;
    }
}

void TextMesher::Add(const Text& text, Rect rect, Color color, float uiScale, UiQuads& quads) {
    if (text.text.empty()) return;
    const auto pixels = [uiScale](int points) {
        return std::max(6, static_cast<int>(std::lround(static_cast<float>(points) * uiScale)));
    };
    int pixelSize = pixels(text.fontSize);
    // With no smallest size set, the limit equals the starting size and the loop below runs once.
    const int smallest =
        text.minFontSize > 0 ? std::min(pixelSize, pixels(text.minFontSize)) : pixelSize;
    FontFace* face = nullptr;
    int blockHeight = 0;
    // Smaller by a tenth at a time until the text fits, or the smallest size is reached.
    for (;;) {
        face = &glyphs_.Face(text.font.file, pixelSize);
        if (!face->font) return;
        Wrap(text.text, *face, static_cast<int>(rect.width));
        // Three lines with a line height of 20 and a cell height of 24 make 2 * 20 + 24 = 64.
        blockHeight = face->lineHeight * static_cast<int>(lines_.size() - 1) + face->cellHeight;
        const bool fits = static_cast<float>(blockHeight) <= rect.height &&
                          std::all_of(lines_.begin(), lines_.end(), [&rect](const Line& line) {
                              return static_cast<float>(line.width) <= rect.width;
                          });
        // At the smallest size the text is drawn even if it overflows the rectangle.
        if (fits || pixelSize <= smallest) break;
        // From 30 with a limit of 20 the sizes are 30, 27, 25, 23, 21, 20. The step of at least
        // one keeps sizes below 10 shrinking, so the loop ends.
        pixelSize = std::max(smallest, pixelSize - std::max(1, pixelSize / 10));
    }

    // A halo's reach: a pixel out at 720p.
    const int reach = std::max(1, static_cast<int>(std::lround(uiScale)));
    const auto draw = [&](bool halo, Color tint) {
        // Here y grows upwards: a block of 40 in a rectangle 60 high at y 100 starts at 150 and
        // ends at 110, leaving 10 on each side.
        float lineTop = std::round(rect.y + (rect.height + static_cast<float>(blockHeight)) * 0.5f);
        for (const Line& line : lines_) {
            float penX = rect.x;
            if (text.alignment == TextAlignment::Center) {
                penX = rect.x + (rect.width - static_cast<float>(line.width)) * 0.5f;
            } else if (text.alignment == TextAlignment::Right) {
                penX = rect.x + rect.width - static_cast<float>(line.width);
            }
            penX = std::round(penX);
            for (std::size_t at = line.begin; at < line.end;) {
                const char32_t codepoint = NextCodepoint(text.text, at);
                const Glyph& glyph = glyphs_.GlyphFor(*face, codepoint);
                // Only the picture changes for the halo; the pen still moves by the plain glyph's
                // advance, so both passes line up.
                const Glyph& shown =
                    halo ? glyphs_.HaloFor(*face, codepoint, reach, text.halo.a) : glyph;
                if (shown.width > 0) {
                    const Rect cell{penX + static_cast<float>(shown.left),
                                    lineTop - static_cast<float>(shown.top + shown.height),
                                    static_cast<float>(shown.width),
                                    static_cast<float>(shown.height)};
                    quads.AddRect(cell, shown.region, tint);
                }
                penX += static_cast<float>(glyph.advance);
            }
            lineTop -= static_cast<float>(face->lineHeight);
        }
    };
    if (text.halo.a > 0.0f) {
        // The glyphs' rims in the halo's colour first, then the text on top:
        // it reads on any ground.
        draw(true, {text.halo.r, text.halo.g, text.halo.b, color.a});
    }
    draw(false, color);
}
