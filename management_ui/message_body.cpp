#include "management_ui/message_body.h"

#include "frontend/localized_text.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

// Appends `text` to `out` with each "{name}" that `valueOf` knows replaced.
template <typename ValueOf>
void AppendFilled(std::string& out, std::string_view text, const ValueOf& valueOf) {
    std::size_t from = 0;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', from)) {
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        const std::optional<std::string_view> value =
            valueOf(text.substr(open + 1, close - open - 1));
        out.append(text.substr(from, (value ? open : close + 1) - from));
        if (value) out.append(*value);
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
    AppendFilled(filled_, body->text,
                 [this](std::string_view name) -> std::optional<std::string_view> {
                     const auto value =
                         std::find_if(values_.begin(), values_.end(),
                                      [name](const auto& entry) { return entry.first == name; });
                     if (value == values_.end()) return std::nullopt;
                     return value->second;
                 });
    body->text.swap(filled_);
}

std::string MessageBody::FillIn(std::string_view text, Values values) {
    std::string out;
    AppendFilled(out, text, [values](std::string_view name) -> std::optional<std::string_view> {
        const auto value = std::find_if(values.begin(), values.end(),
                                        [name](const Value& entry) { return entry.first == name; });
        if (value == values.end()) return std::nullopt;
        return value->second;
    });
    return out;
}
