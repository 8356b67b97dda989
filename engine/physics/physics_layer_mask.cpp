// Layer names: the built-in ones and those the game defines at start-up.
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/tags_and_layers.h"

#include <array>
#include <string>

namespace {

constexpr int kLayerCount = 32;
constexpr int kFirstGameLayer = 8;

// The lambda runs once, at the first call, so the table is filled whenever it is first asked for.
// Slots 3, 6 and 7 stay empty, and so do 8 to 31 until SetLayerName fills them.
std::array<std::string, kLayerCount>& Names() {
    static std::array<std::string, kLayerCount> names = [] {
        std::array<std::string, kLayerCount> builtIn;
        builtIn[0] = Layers::Default;
        builtIn[1] = Layers::TransparentFX;
        builtIn[2] = Layers::IgnoreRaycast;
        builtIn[4] = Layers::Water;
        builtIn[5] = Layers::UI;
        return builtIn;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match one of
    // them, such as slot 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names[static_cast<std::size_t>(layer)] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("No layer is named \"", name, "\"; it adds nothing to the mask.");
            continue;
        }
        // Layers 0 and 5 give 1 | 32 = 33. The one is unsigned so that layer 31 can be shifted
        // into the top bit.
        mask |= 1u << layer;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < kFirstGameLayer || layer >= kLayerCount) {
        Log::Error("Layer ", layer, " cannot be named: the game's layers are ", kFirstGameLayer,
                   " to ", kLayerCount - 1, ".");
        return false;
    }
    // Looking the name up first keeps names unique: giving a layer the name it already has
    // succeeds, while another layer's name is refused. An empty name also yields -1 here, hence
    // its own test below.
    const int existing = NameToLayer(name);
    if (existing == layer) return true;
    if (name.empty() || existing >= 0) {
        Log::Error("Layer ", layer, " cannot be named \"", name,
                   "\": the name is empty or already in use.");
        return false;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}
