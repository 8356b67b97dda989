// The sprite registry. Art is immutable data once defined, so it lives for the
// whole process: the content may define it before the engine starts, and a
// restarted engine finds it still there.
#include "platform/sprites.h"

#include <map>
#include <utility>

namespace {

// A map, not a hash table: its nodes never move, so Find's pointers stay valid
// through later definitions, and Names comes out sorted.
std::map<std::string, SpriteArt, std::less<>>& Registry() {
    static std::map<std::string, SpriteArt, std::less<>> sprites;
    return sprites;
}

}  // namespace

void Sprites::Define(std::string name, SpriteArt art) {
    Registry().insert_or_assign(std::move(name), std::move(art));
}

const SpriteArt* Sprites::Find(std::string_view name) {
    const auto& sprites = Registry();
    const auto found = sprites.find(name);
    return found != sprites.end() ? &found->second : nullptr;
}

std::vector<std::string_view> Sprites::Names() {
    std::vector<std::string_view> names;
    names.reserve(Registry().size());
    for (const auto& [name, art] : Registry()) names.emplace_back(name);
    return names;
}
