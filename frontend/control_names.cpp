/*
 * Turns control bindings into text for the player. FillControls finds {keys:...} and {pad:...}
 * tokens and passes their ids to Group, which looks up the first input bound to each and joins the
 * names. BoundText lists every input of one row instead. Both send names through InputName, which
 * reads the current localized text at each call.
 */
#include "frontend/control_names.h"

#include "frontend/localization_manager.h"

#include <array>
#include <vector>

namespace ControlNames {

namespace {

constexpr std::string_view kNothing = "—";

std::string_view FirstBound(int row, InputDevice device) {
    const BoundInputs bound = Input::BindingsOf(row, device);
    return bound.count > 0 ? bound.names[0] : std::string_view{};
}

// "Pad Left Stick Up" and its three siblings read together as "Pad Left Stick".
std::string_view CommonStick(const std::vector<std::string_view>& names) {
    constexpr std::array<std::string_view, 2> kSticks = {"Pad Left Stick ", "Pad Right Stick "};
    for (const std::string_view stick : kSticks) {
        int directions = 0;
        for (const std::string_view name : names) {
            if (name.starts_with(stick) && name.size() > stick.size() &&
                name.substr(stick.size()) != "Press")
                ++directions;
        }
        // The list must be four directions of one stick and nothing else; a stick's "Press" or an
        // unbound control among them rules it out.
        if (directions == int(names.size()) && directions == 4)
            return stick.substr(0, stick.size() - 1);
    }
    return {};
}

std::string Group(std::string_view ids, InputDevice device) {
    std::vector<std::string_view> names;
    // Ids are joined by "+". After the last one `from` is one past the size, which ends the loop,
    // while "A+" still has a second, empty id to look up.
    for (std::size_t from = 0; from <= ids.size();) {
        std::size_t plus = ids.find('+', from);
        if (plus == std::string_view::npos) plus = ids.size();
        const int row = Input::RowOf(ids.substr(from, plus - from));
        // One unknown id gives up the whole group, and the empty result makes FillControls leave
        // the token as written.
        if (row < 0) return {};
        names.push_back(FirstBound(row, device));
        from = plus + 1;
    }
    if (const std::string_view stick = CommonStick(names); !stick.empty()) return InputName(stick);
    // W, A, S and D join as "WASD". A longer name or an unbound control puts spaces between them
    // all, as in "W A — D".
    bool letters = true;
    for (const std::string_view name : names) letters = letters && name.size() == 1;
    std::string out;
    for (const std::string_view name : names) {
        if (!out.empty() && !letters) out += ' ';
        out += name.empty() ? std::string(kNothing) : InputName(name);
    }
    return out;
}

}  // namespace

std::string InputName(std::string_view name) {
    // With no manager, no loaded text or no entry, the name itself is shown.
    const LocalizationManager* manager = LocalizationManager::instance.get();
    if (!manager || !manager->localizedText) return std::string(name);
    const auto found = manager->localizedText->find(name);
    return found == manager->localizedText->end() ? std::string(name) : found->second;
}

std::string BoundText(int row, InputDevice device) {
    const BoundInputs bound = Input::BindingsOf(row, device);
    if (bound.count == 0) return std::string(kNothing);
    std::string out;
    for (int i = 0; i < bound.count; ++i) {
        if (i > 0) out += " / ";
        out += InputName(bound.names[i]);
    }
    return out;
}

std::string FillControls(std::string_view text) {
    constexpr struct {
        std::string_view prefix;
        InputDevice device;
    } kTokens[] = {{"{keys:", InputDevice::Keyboard}, {"{pad:", InputDevice::Gamepad}};
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t open = text.find('{', from);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view token = text.substr(open, close + 1 - open);
        std::string filled;
        for (const auto& kind : kTokens) {
            if (!token.starts_with(kind.prefix)) continue;
            // "{pad:Jump}" has 10 characters; less the 5 of the prefix and the closing brace, 4
            // remain: "Jump".
            const std::string_view ids =
                token.substr(kind.prefix.size(), token.size() - kind.prefix.size() - 1);
            filled = Group(ids, kind.device);
        }
        out.append(text.substr(from, open - from));
        // A token of another kind, such as "{0}", goes out unchanged. The search resumes after the
        // token in the source, so filled text is not searched again.
        out.append(filled.empty() ? token : std::string_view(filled));
        from = close + 1;
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace ControlNames
