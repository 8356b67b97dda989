// ovela-icon: a build tool. Draws the organisation's badge, the game's own
// sprite art, as the application icon at each size asked for:
//   ovela-icon OUTPUT_FOLDER SIZE...   writes OUTPUT_FOLDER/SIZE.png
#include "content/sprite_art.h"
#include "engine/ui/sprite_icon.h"
#include "platform/sprites.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ovela-icon OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    // The lookup below depends on this registration, so it has to come first.
    RegisterSpriteArt();
    const SpriteArt* art = Sprites::Find(SpriteNames::OvelaMarker);
    if (!art) {
        std::fprintf(stderr, "ovela-icon: no sprite \"%s\"\n", SpriteNames::OvelaMarker);
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // Sizes are checked and written one by one, so a bad third size still leaves the first two
    // icons on disk. Bad usage exits with 2, a failed step with 1.
    for (int i = 2; i < argc; ++i) {
        const std::string_view text = argv[i];
        int side = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), side);
        // from_chars stops at the first character that is no digit: "64px" reads as 64 but ends
        // short of the text, while "0" reads whole and fails the last test.
        if (failure != std::errc() || end != text.data() + text.size() || side <= 0) {
            std::fprintf(stderr, "ovela-icon: a size is a positive number, not \"%s\"\n", argv[i]);
            return 2;
        }
        std::string error;
        if (!WriteSpriteIcon(*art, side, folder / (std::string(text) + ".png"), error)) {
            std::fprintf(stderr, "ovela-icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
