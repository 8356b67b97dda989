#include "management_ui/message_body.h"

#include "frontend/localized_text.h"

#include <algorithm>
#include <cstddef>

namespace {

// Appends `text` to `out` with each "{name}" that has an entry in `values`
// (pairs of name and value) replaced by its value.
template <typename Values>
void AppendFilled(std::string& out, std::string_view text, const Values& values) {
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
            out.append(value->second);
        }
        from = close + 1;
    }
    out.append(text.substr(from));
}

}  // namespace

void MessageBody::Fill(Values values) {
    values_.resize(values.size());
    std::size_t at = 0;
    for (const auto& [name, value] : values) {
        values_[at].first.assign(name);
        values_[at].second.assign(value);
        ++at;
    }
    // Back to the language text, so values filled in earlier give way to these.
    if (auto* localized = GetComponent<LocalizedText>()) localized->UpdateText();
    Update();
}

void MessageBody::Update() {
    // A placeholder left in the text means the language text was written afresh.
    if (!body || body->text.find('{') == std::string::npos) return;
    filled_.clear();
    AppendFilled(filled_, body->text, values_);
    body->text.swap(filled_);
}

std::string MessageBody::FillIn(std::string_view text, Values values) {
    std::string out;
    AppendFilled(out, text, values);
    return out;
}
