#pragma once

#include "platform/text_format.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Filling a language text with the values of the moment. A text with plain
// "{name}" placeholders has each one that `values` names replaced by its
// value; a placeholder with no value stays as it is, and values are not
// searched. A text that holds a formatted argument ("{gems, plural, one {#
// gem} other {# gems}}") is a message pattern, filled whole by the text
// library. Either way a value that is a number is written as the loaded
// language writes numbers.
//
// `values` is any range of pairs of name and value (views or strings). The
// plain path allocates only for a number's digits, so a text refilled every
// frame with a time ("4:59") keeps to the storage it has.
namespace TextFill {

using Value = TextFormat::Argument;
using Values = std::initializer_list<Value>;

template <typename Pairs>
void Append(std::string& out, std::string_view text, const Pairs& values) {
    if (TextFormat::HasFormattedArgument(text)) {
        std::vector<Value> arguments;
        for (const auto& [name, value] : values) arguments.emplace_back(name, value);
        TextFormat::AppendMessage(out, text, arguments);
        return;
    }
    std::size_t from = 0;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', from)) {
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        // A stray brace before a placeholder is text: the placeholder opens
        // at the last brace before its close.
        open = text.rfind('{', close);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(),
                                        [name](const auto& entry) { return entry.first == name; });
        if (value == values.end()) {
            out.append(text.substr(from, close + 1 - from));
        } else {
            out.append(text.substr(from, open - from));
            const std::string_view shown = value->second;
            if (!TextFormat::AppendIfNumber(out, shown)) out.append(shown);
        }
        from = close + 1;
    }
    out.append(text.substr(from));
}

inline std::string Filled(std::string_view text, Values values) {
    std::string out;
    Append(out, text, values);
    return out;
}

}  // namespace TextFill
