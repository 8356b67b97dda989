/*
 * Turns code points into cropped glyph and halo images inside a shared texture atlas, and
 * remembers where each one landed. Initialize comes first, since it starts SDL_ttf and picks the
 * fallback font; Face then yields an opened font, which GlyphFor and HaloFor take. On a miss these
 * go through NewGlyph or NewHalo, which call Render for the pixels and Place to crop and store
 * them. The three pixel buffers are members shared by successive calls, so each image must be
 * placed before the next one is rendered.
 */
#include "engine/desktop/glyph_cache.h"

#include "platform/log.h"

#include <SDL.h>

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// DejaVu is what Debian installs; the others cover the usual layouts of other
// distributions, so a missing package is the only way to end up without text.
constexpr const char* kFallbackFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/liberation-sans/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    nullptr,
};

// Proves just that the file opens for reading; whether it holds a usable font shows when Face
// opens it.
bool Readable(const char* path) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

}  // namespace

// The list ends with a null pointer, so callers walk it until they meet one.
const char* const* FallbackFontPaths() { return kFallbackFonts; }

// Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit; a face whose font
// never opened holds null and is skipped.
GlyphCache::~GlyphCache() {
    for (auto& [key, face] : faces_) {
        if (face->font) TTF_CloseFont(face->font);
    }
    if (ttfStarted_) TTF_Quit();
}

bool GlyphCache::Initialize(std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("Cannot start the font renderer: ") + TTF_GetError();
        return false;
    }
    // Set before the search, so that the destructor balances TTF_Init even when no font is found.
    ttfStarted_ = true;
    std::string tried;
    for (const char* const* path = kFallbackFonts; *path; ++path) {
        if (Readable(*path)) {
            fallbackFile_ = *path;
            return true;
        }
        tried += std::string("\n  ") + *path;
    }
    error =
        "No font found for the game's text. Install the fonts-dejavu-core package; tried:" + tried;
    return false;
}

// The returned reference survives later insertions, because the map holds each face through its
// own heap allocation.
FontFace& GlyphCache::Face(const std::string& file, int pixelSize) {
    const std::string& wanted = file.empty() ? fallbackFile_ : file;
    const auto found = faces_.find(FaceKeyView{wanted, pixelSize});
    if (found != faces_.end()) return *found->second;
    // The face is stored even if no font opens, so a bad file is tried and logged once per size
    // rather than at each lookup. Its font then stays null and its heights 0.
    auto& face = faces_[FaceKey{wanted, pixelSize}];
    face = std::make_unique<FontFace>();
    face->font = TTF_OpenFont(wanted.c_str(), pixelSize);
    if (!face->font && wanted != fallbackFile_) {
        Log::Warning("Cannot open the font \"", wanted, "\" (", TTF_GetError(), "); using \"",
                     fallbackFile_, "\".");
        face->font = TTF_OpenFont(fallbackFile_.c_str(), pixelSize);
    }
    if (face->font) {
        face->lineHeight = TTF_FontLineSkip(face->font);
        face->cellHeight = TTF_FontHeight(face->font);
    }
    return *face;
}

// Callers must look at the returned size before the pixels: on the early returns width and height
// are 0 and the buffer keeps its former contents.
int GlyphCache::Render(FontFace& face, char32_t codepoint, std::vector<std::uint8_t>& rgba,
                       int& width, int& height) {
    width = height = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, static_cast<Uint32>(codepoint), &minX, &maxX, &minY, &maxY,
                           &advance) != 0) {
        advance = 0;
    }
    if (codepoint == U' ') return advance;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(face.font, static_cast<Uint32>(codepoint), white);
    if (!rendered) return advance;
    // On a little-endian machine this format lies in memory as R, G, B, A, so alpha is the fourth
    // byte, where NewHalo and Place read it.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!pixels) return advance;
    // SDL's rows run top-down and the atlas's bottom-up.
    rgba.assign(static_cast<std::size_t>(pixels->w) * pixels->h * 4, 0);
    const auto* source = static_cast<const std::uint8_t*>(pixels->pixels);
    const std::size_t row = static_cast<std::size_t>(pixels->w) * 4;
    for (int y = 0; y < pixels->h; ++y) {
        // Copied row by row because the surface's pitch may exceed the width's bytes. With 3 rows,
        // source row 0 lands in row 2.
        std::copy_n(source + static_cast<std::size_t>(y) * pixels->pitch, row,
                    rgba.data() + static_cast<std::size_t>(pixels->h - 1 - y) * row);
    }
    width = pixels->w;
    height = pixels->h;
    SDL_FreeSurface(pixels);
    return advance;
}

namespace {

bool IsDigit(char32_t codepoint) { return codepoint >= U'0' && codepoint <= U'9'; }

// A halo's key in FontFace::halos: its strength, reach and glyph.
std::uint64_t HaloKey(float alpha, int reach, char32_t codepoint) {
    // Alphas that round to the same step share one image: 0.5 gives 127.5, stored as 128. Reach
    // has the 8 bits below the strength, so keys stay distinct for reaches up to 255.
    const auto strength =
        static_cast<std::uint64_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    return strength << 40 | static_cast<std::uint64_t>(reach) << 32 | codepoint;
}

}  // namespace

// The reference stays valid while other glyphs are added, since unordered_map never moves its
// elements, but not past ForgetGlyphs.
const Glyph& GlyphCache::GlyphFor(FontFace& face, char32_t codepoint) {
    auto found = face.glyphs.find(codepoint);
    if (found != face.glyphs.end()) return found->second;
    if (!face.font) return missing_;
    if (IsDigit(codepoint) && !face.digitsDrawn) {
        face.digitsDrawn = true;
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
            if (digit != codepoint && !face.glyphs.contains(digit)) NewGlyph(face, digit);
        }
    }
    return NewGlyph(face, codepoint);
}

const Glyph& GlyphCache::NewGlyph(FontFace& face, char32_t codepoint) {
    Glyph glyph;
    int width = 0, height = 0;
    glyph.advance = Render(face, codepoint, rendered_, width, height);
    // A glyph that finds no room is not stored, so a later request tries it again.
    if (!Place(rendered_, width, height, 0, 0, glyph)) return missing_;
    return face.glyphs.emplace(codepoint, glyph).first->second;
}

const Glyph& GlyphCache::HaloFor(FontFace& face, char32_t codepoint, int reach, float alpha) {
    const std::uint64_t key = HaloKey(alpha, reach, codepoint);
    auto found = face.halos.find(key);
    if (found != face.halos.end()) return found->second;
    if (!face.font || reach < 1) return missing_;
    // No flag like digitsDrawn would do here: the digits are due once per strength and reach, so
    // the keys themselves are checked.
    if (IsDigit(codepoint)) {
        // The first of this halo's digits brings the rest (see GlyphFor).
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
            const std::uint64_t digitKey = HaloKey(alpha, reach, digit);
            if (digit != codepoint && !face.halos.contains(digitKey)) {
                NewHalo(face, digit, digitKey, reach, alpha);
            }
        }
    }
    return NewHalo(face, codepoint, key, reach, alpha);
}

const Glyph& GlyphCache::NewHalo(FontFace& face, char32_t codepoint, std::uint64_t key, int reach,
                                 float alpha) {
    Glyph halo;
    int width = 0, height = 0;
    halo.advance = Render(face, codepoint, rendered_, width, height);
    if (width > 0 && height > 0) {
        // The glyph drawn at `alpha` in the eight directions `reach` pixels
        // out, blended over one another: as one image, each texel covers what
        // the eight copies together cover, 1 - (1 - a1)(1 - a2)...(1 - a8).
        const int haloWidth = width + 2 * reach;
        const int haloHeight = height + 2 * reach;
        rim_.assign(static_cast<std::size_t>(haloWidth) * haloHeight * 4, 0);
        const auto coverage = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
            return static_cast<float>(
                       rendered_[(static_cast<std::size_t>(y) * width + x) * 4 + 3]) /
                   255.0f;
        };
        for (int y = 0; y < haloHeight; ++y) {
            for (int x = 0; x < haloWidth; ++x) {
                float through = 1.0f;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (dx == 0 && dy == 0) continue;
                        // Multiplies what each copy lets through. Two copies of full coverage at
                        // alpha 0.5 leave 0.25, so the texel's alpha is 0.75 * 255, rounded to
                        // 191.
                        through *=
                            1.0f - alpha * coverage(x - reach - dx * reach, y - reach - dy * reach);
                    }
                }
                std::uint8_t* texel = &rim_[(static_cast<std::size_t>(y) * haloWidth + x) * 4];
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = static_cast<std::uint8_t>(std::lround((1.0f - through) * 255.0f));
            }
        }
        // The rim starts `reach` pixels left of and above the glyph's own image, hence the
        // negative offsets.
        if (!Place(rim_, haloWidth, haloHeight, -reach, -reach, halo)) return missing_;
    }
    return face.halos.emplace(key, halo).first->second;
}

bool GlyphCache::Place(const std::vector<std::uint8_t>& rgba, int width, int height, int left,
                       int top, Glyph& glyph) {
    // The bounds start inside out, so a maxX still at -1 means no texel had alpha; a 0 x 0 image
    // ends up there too.
    int minX = width, maxX = -1, minY = height, maxY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return true;  // no ink: the glyph only moves the pen
    const int inkWidth = maxX - minX + 1;
    const int inkHeight = maxY - minY + 1;
    ink_.resize(static_cast<std::size_t>(inkWidth) * inkHeight * 4);
    for (int y = 0; y < inkHeight; ++y) {
        const auto from = (static_cast<std::size_t>(minY + y) * width + minX) * 4;
        std::copy_n(rgba.data() + from, static_cast<std::size_t>(inkWidth) * 4,
                    ink_.data() + static_cast<std::size_t>(y) * inkWidth * 4);
    }
    auto region = atlas_.Add(inkWidth, inkHeight, ink_.data());
    if (!region) {
        atlasFull_ = true;
        return false;
    }
    glyph.region = *region;
    glyph.width = inkWidth;
    glyph.height = inkHeight;
    glyph.left = left + minX;
    // The highest inked row is the image's top: with height 20 and maxY 15, 4 empty rows lie above
    // the ink.
    glyph.top = top + (height - 1 - maxY);  // rows run bottom-up
    return true;
}

// Fonts stay open, but references from GlyphFor and HaloFor to stored glyphs dangle afterwards.
// Clearing digitsDrawn lets the next digit bring in the others again.
void GlyphCache::ForgetGlyphs() {
    for (auto& [key, face] : faces_) {
        face->glyphs.clear();
        face->halos.clear();
        face->digitsDrawn = false;
    }
    atlasFull_ = false;
}
