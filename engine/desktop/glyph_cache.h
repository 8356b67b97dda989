#pragma once

#include "engine/desktop/texture_atlas.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for TTF_Font

// One glyph as drawn: its image in the atlas, cropped to its ink (so no
// pixel is shaded only to add nothing), where that image sits against the pen
// and the line's top, and how far it moves the pen.
struct Glyph {
    AtlasRegion region;
    int width = 0;  // pixels of the image; 0 for a glyph with no ink
    int height = 0;
    int left = 0;     // pixels from the pen to the image's left edge
    int top = 0;      // pixels from the top of the line's cell down to the image's top edge
    int advance = 0;  // pixels the pen moves after it
};

// A font file opened at one pixel size, with the glyphs drawn so far.
struct FontFace {
    _TTF_Font* font = nullptr;
    int lineHeight = 0;  // pixels from one baseline to the next
    int cellHeight = 0;  // pixels of a glyph's cell (ascent + descent)
    std::unordered_map<char32_t, Glyph> glyphs;
    bool digitsDrawn = false;  // see GlyphCache::GlyphFor
    // A glyph's halo by (alpha in 1/255 << 40 | reach << 32 | codepoint): see GlyphCache::HaloFor.
    std::unordered_map<std::uint64_t, Glyph> halos;
};

// Fonts and glyphs rendered by SDL_ttf into the UI's atlas on first use. A
// label's font file that will not open falls back to the first system font of
// a fixed list, so text always shows while any usable font is installed.
class GlyphCache {
public:
    explicit GlyphCache(TextureAtlas& atlas) : atlas_(atlas) {}
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Starts SDL_ttf and finds the fallback font; false with `error` naming
    // every path tried when there is none.
    bool Initialize(std::string& error);
    // `file` at `pixelSize` (the fallback when it is empty or will not open).
    FontFace& Face(const std::string& file, int pixelSize);
    // The glyph of `codepoint`, rendered now if it is new; a zero-sized glyph
    // when the atlas is full (see atlasFull). Numbers are what changes in a
    // label while it shows (a countdown, a balance): the first digit a face
    // draws brings the other nine, so a moving number renders (and
    // allocates) nothing in later frames. The same holds for halos.
    const Glyph& GlyphFor(FontFace& face, char32_t codepoint);
    // The rim a halo of `alpha` draws around the glyph of `codepoint`,
    // `reach` pixels out all round, as one image, to be drawn in the halo's
    // colour. One quad per glyph instead of eight copies of it,
    // the same picture (a label fading out fades its halo's image).
    const Glyph& HaloFor(FontFace& face, char32_t codepoint, int reach, float alpha);

    // Set when a glyph did not fit; the renderer clears the atlas and this
    // cache between frames, and every glyph is drawn again as it is met.
    bool atlasFull() const { return atlasFull_; }
    void ForgetGlyphs();

private:
    const Glyph& NewGlyph(FontFace& face, char32_t codepoint);
    const Glyph& NewHalo(FontFace& face, char32_t codepoint, std::uint64_t key, int reach,
                         float alpha);
    // Renders the glyph bottom row first as RGBA into `rgba` (empty cell for a
    // space or a failure) and returns the pen's advance.
    static int Render(FontFace& face, char32_t codepoint, std::vector<std::uint8_t>& rgba,
                      int& width, int& height);
    // Puts the `width` x `height` image (bottom row first) into the atlas,
    // cropped to the texels with any alpha, as `glyph` placed `left` and
    // `top` pixels from the pen and the line's top. False when the atlas is full.
    bool Place(const std::vector<std::uint8_t>& rgba, int width, int height, int left, int top,
               Glyph& glyph);

    // Faces are looked up for every text every frame: the key compares with a
    // borrowed file name, so a lookup copies no string.
    struct FaceKey {
        std::string file;
        int pixelSize = 0;
    };
    struct FaceKeyView {
        std::string_view file;
        int pixelSize = 0;
    };
    struct FaceKeyLess {
        using is_transparent = void;
        static FaceKeyView View(const FaceKey& key) { return {key.file, key.pixelSize}; }
        static FaceKeyView View(FaceKeyView key) { return key; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const FaceKeyView left = View(a);
            const FaceKeyView right = View(b);
            return left.pixelSize != right.pixelSize ? left.pixelSize < right.pixelSize
                                                     : left.file < right.file;
        }
    };

    TextureAtlas& atlas_;
    bool ttfStarted_ = false;
    std::string fallbackFile_;
    std::map<FaceKey, std::unique_ptr<FontFace>, FaceKeyLess> faces_;
    bool atlasFull_ = false;
    Glyph missing_;
    // Images on their way into the atlas, kept between glyphs.
    std::vector<std::uint8_t> rendered_;
    std::vector<std::uint8_t> rim_;
    std::vector<std::uint8_t> ink_;
};

// The fonts tried, in order, when a label's own font is unusable.
const char* const* FallbackFontPaths();
