#include "platform/text_format.h"

#include <cctype>

// Whether a text is a message pattern is a question of its characters alone,
// so the desktop's ICU form and the browser's Intl form answer it here alike.
namespace {

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

namespace TextFormat {

bool HasFormattedArgument(std::string_view text) {
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        std::size_t at = open + 1;
        while (at < text.size() && text[at] == ' ') ++at;
        const std::size_t nameStart = at;
        while (at < text.size() && IsNameCharacter(text[at])) ++at;
        if (at == nameStart) continue;
        while (at < text.size() && text[at] == ' ') ++at;
        if (at < text.size() && text[at] == ',') return true;
    }
    return false;
}

}  // namespace TextFormat
