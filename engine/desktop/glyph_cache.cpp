#include "engine/desktop/glyph_cache.h"

#include "platform/log.h"

#include <SDL.h>

#include <SDL_ttf.h>
#include <algorithm>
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

bool Readable(const char* path) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

}  // namespace

const char* const* FallbackFontPaths() { return kFallbackFonts; }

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

FontFace& GlyphCache::Face(const std::string& file, int pixelSize) {
    const std::string& wanted = file.empty() ? fallbackFile_ : file;
    const auto found = faces_.find(FaceKeyView{wanted, pixelSize});
    if (found != faces_.end()) return *found->second;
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

const Glyph& GlyphCache::GlyphFor(FontFace& face, char32_t codepoint) {
    auto found = face.glyphs.find(codepoint);
    if (found != face.glyphs.end()) return found->second;
    if (!face.font) return missing_;

    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, static_cast<Uint32>(codepoint), &minX, &maxX, &minY, &maxY,
                           &advance) == 0) {
        glyph.advance = advance;
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered =
        codepoint == U' '
            ? nullptr
            : TTF_RenderGlyph32_Blended(face.font, static_cast<Uint32>(codepoint), white);
    if (rendered) {
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        if (pixels) {
            // SDL's rows run top-down and the atlas's bottom-up.
            std::vector<std::uint8_t> flipped(static_cast<std::size_t>(pixels->w) * pixels->h * 4);
            const auto* source = static_cast<const std::uint8_t*>(pixels->pixels);
            const std::size_t row = static_cast<std::size_t>(pixels->w) * 4;
            for (int y = 0; y < pixels->h; ++y) {
                std::copy_n(source + static_cast<std::size_t>(y) * pixels->pitch, row,
                            flipped.data() + static_cast<std::size_t>(pixels->h - 1 - y) * row);
            }
            if (auto region = atlas_.Add(pixels->w, pixels->h, flipped.data())) {
                glyph.region = *region;
                glyph.width = pixels->w;
                glyph.height = pixels->h;
            } else {
                atlasFull_ = true;
                SDL_FreeSurface(pixels);
                return missing_;
            }
            SDL_FreeSurface(pixels);
        }
    }
    return face.glyphs.emplace(codepoint, glyph).first->second;
}

void GlyphCache::ForgetGlyphs() {
    for (auto& [key, face] : faces_) face->glyphs.clear();
    atlasFull_ = false;
}
