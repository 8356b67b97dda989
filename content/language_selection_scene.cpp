#include "content/intro_art.h"
#include "content/startup_backdrop.h"
#include "content/startup_controllers.h"
#include "content/startup_scenes.h"
#include "content/ui_kit.h"
#include "frontend/flag_chooser.h"
#include "frontend/language_animation.h"
#include "frontend/localization_manager.h"
#include "frontend/startup_manager.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/ui.h"

#include <string>

using namespace UiKit;

namespace {

// Each language's button carries the language's own name for itself.
struct LanguageButton {
    const char* file;  // the language file's name: what "LanguageSet" stores
    const char* caption;
};
constexpr LanguageButton kLanguages[] = {
    {"English", "English"},
    {"Russian", "Русский"},
    {"Spanish", "Español"},
};

// The organisation's teal in three shades: the flag differs a little per launch.
const std::vector<Color> kFlagColors = {
    Palette::Teal, {0.0f, 0.62f, 0.5f, 1.0f}, {0.05f, 0.48f, 0.62f, 1.0f}};

void ChooseLanguage(const char* file) {
    if (LocalizationManager* manager = LocalizationManager::instance.get()) {
        manager->LoadLocalizedText(file);
    }
}

}  // namespace

void BuildLanguageSelection() {
    // Waking, it loads the stored language, if any, before the startup decides.
    GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();

    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<RectTransform>().Stretch();
    Transform& canvas = canvasObject.transform();
    BuildStartupBackdrop(canvas, true);

    Image& flag =
        Icon("Flag", canvas, {kTopLeft, {80.0f, -60.0f}, {120.0f, 160.0f}}, IntroSprites::Flag);
    auto& chooser = GameObject::Create("FlagChooser").AddComponent<FlagChooser>();
    chooser.flagMat = {flag};
    chooser.flagTexs = kFlagColors;

    GameObject& buttons =
        Panel("LangButtons", canvas, {kCenter, {}, {520.0f, 380.0f}}, Palette::Panel);
    ValueLabel("LangTitle", buttons.transform(), {kTop, {0.0f, -20.0f}, {480.0f, 60.0f}}, 30).text =
        "Language · Язык · Idioma";
    float y = 40.0f;
    for (const LanguageButton& language : kLanguages) {
        GameObject& tile = Tile(language.file, buttons.transform(),
                                {kCenter, {0.0f, y}, {360.0f, kButtonHeight}}, Palette::Teal);
        tile.GetComponent<Image>()->cornerRadius = kButtonCornerRadius;
        auto& button = tile.AddComponent<Button>();
        // A caption of its own, not a language key: no language is loaded yet.
        Text& caption = ValueLabel(std::string(language.file) + "Caption", tile.transform(),
                                   {kCenter, {}, {340.0f, kButtonHeight}}, 26);
        caption.text = language.caption;
        caption.raycastTarget = false;
        const char* file = language.file;
        button.onClick.AddListener([file] { ChooseLanguage(file); });
        y -= kButtonHeight + 24.0f;
    }
    buttons.SetActive(false);

    // The farewell animation plays on the buttons' panel once a language is loaded.
    auto& farewell = buttons.AddComponent<Animator>();
    farewell.controller = LangDoneController();
    auto& animation = buttons.AddComponent<LanguageAnimation>();

    auto& startup = GameObject::Create("StartupManager").AddComponent<StartupManager>();
    startup.LangButtons = buttons;
    startup.mainSceneName = "Opening";
    startup.anim = farewell;
    animation.startup = startup;
}
