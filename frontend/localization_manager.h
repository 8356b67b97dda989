#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/scene_instance.h"
#include "platform/ui.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Holds the chosen language's table of key to text, with the font and the three
// label sizes that suit its script, and answers every lookup of the game. The
// first manager created becomes `instance` and survives scene loads, so a
// language is loaded once per choice; a manager met in a later scene removes
// itself.
//
// Languages are text resources under content/lang/, named by their file name
// without extension ("English" reads content/lang/English.json). That name is
// what the language buttons pass to LoadLocalizedText and what "LanguageSet"
// stores.
class LocalizationManager : public SceneInstance<LocalizationManager> {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // Shown for a key the loaded language lacks, and by Localize with no manager.
    static constexpr std::string_view kMissingText = "Localized text not found";

    // None until the first load; a load replaces it, empty if the file was missing.
    std::optional<Table> localizedText;
    // True once a load attempt has finished, whatever its outcome; never back to false.
    bool isReady = false;
    std::string missingTextString{kMissingText};
    // Font points of the three label sizes, from the language file (0 when it has none).
    int smallSize = 0;
    int normalSize = 0;
    int BigSize = 0;
    // The loaded language's font; the text system's default when it names none.
    Font font;

    void Awake() override;
    void OnDestroy() override;

    // Loads the language resource `fileName` (see above), and sets the locale
    // its "locale" names for numbers and plural forms. A missing or empty file
    // logs "Cannot find file!" and leaves the table empty; a file that is not JSON
    // logs an error and leaves it empty; a repeated key keeps its first text. Every
    // attempt ends with isReady true.
    void LoadLocalizedText(const std::string& fileName);
    // The text for `key`, matched exactly, or missingTextString.
    std::string GetLocalizedValue(std::string_view key) const;
    // The same text where the manager keeps it, valid while this language is
    // loaded: a label that is written often copies it into its own storage.
    std::string_view LocalizedView(std::string_view key) const;

    bool GetIsReady() const { return isReady; }
    int GetSmallSize() const { return smallSize; }
    int GetNormalSize() const { return normalSize; }
    int GetBigSize() const { return BigSize; }
    const Font& GetFont() const { return font; }

    // GetLocalizedValue on the manager in use, or the missing text when there is none,
    // so code outside the language's scenes can look texts up safely.
    static std::string Localize(std::string_view key);
};
