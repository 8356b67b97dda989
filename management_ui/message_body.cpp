#include "management_ui/message_body.h"

#include "frontend/localized_text.h"

void MessageBody::Fill(Values values) {
    values_ = std::move(values);
    // Back to the language text, so values filled in earlier give way to these.
    if (auto* localized = GetComponent<LocalizedText>()) localized->UpdateText();
    Update();
}

void MessageBody::Update() {
    // A placeholder left in the text means the language text was written afresh.
    if (body && body->text.find('{') != std::string::npos) body->text = FillIn(body->text, values_);
}

std::string MessageBody::FillIn(std::string text, const Values& values) {
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + name + "}";
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}
