#pragma once

#include "platform/component.h"

#include <string>

// Fills the text label on its object from the loaded language, with the
// language's font and one of its three sizes, before the label's first frame
// and whenever the key changes. A text that names controls ("{keys:Missile}",
// see ControlNames) shows the player's bindings, refreshed each time it shows. Labels do not follow
// a later change of language by themselves: changing the language reloads the scenes.
class LocalizedText : public Component {
public:
    enum class TextSize : int { Small = 0, Normal = 1, Big = 2 };

    // Lookup key, matched exactly (case and trailing blanks count).
    std::string key;
    // Any value other than Normal and Big is drawn at the Small size.
    TextSize size = TextSize::Small;

    const std::string& Key() const { return key; }
    // Stores the key and refreshes the label at once.
    void SetKey(std::string newKey);
    void UpdateText();

    void Start() override;
    void OnEnable() override;

private:
    bool namesControls_ = false;
};
