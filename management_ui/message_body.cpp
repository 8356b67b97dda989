#include "management_ui/message_body.h"

#include "frontend/localized_text.h"
#include "frontend/text_fill.h"

#include <cstddef>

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
    // Anything but the text filled last means the language text was written
    // afresh; one without braces has nothing to fill. A pattern the text
    // library cannot read is shown as it stands, and not tried every frame.
    if (!body || body->text == shown_ || body->text.find('{') == std::string::npos) return;
    filled_.clear();
    TextFill::Append(filled_, body->text, values_);
    body->text.swap(filled_);
    shown_.assign(body->text);
}

std::string MessageBody::FillIn(std::string_view text, Values values) {
    return TextFill::Filled(text, values);
}
