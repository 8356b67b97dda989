#include "frontend/localization_manager.h"

#include "frontend/localization_data.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "progress/store_keys.h"

#include <utility>

namespace {

constexpr std::string_view kLanguageFolder = "lang/";

// A language is named by a plain file name. The name comes from the store and
// from buttons, so anything that could reach another resource (a path
// separator, a leading dot) is treated as a language that does not exist.
bool IsPlainResourceName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == name.npos;
}

std::string JoinProblems(const JsonReport& report) {
    std::string joined;
    for (const std::string& problem : report.problems) {
        if (!joined.empty()) joined += "; ";
        joined += problem;
    }
    return joined;
}

}  // namespace

void LocalizationManager::Awake() {
    if (PublishIfFirst()) {
        const std::string stored = Prefs::Current().GetString(StoreKeys::LanguageSet);
        if (!stored.empty()) LoadLocalizedText(stored);
    } else {
        // The manager of an earlier scene keeps its table; this one is surplus.
        Destroy(gameObject());
    }
    DontDestroyOnLoad(gameObject());
}

void LocalizationManager::OnDestroy() {
    // Numbers go back to English with the language that set their locale.
    if (instance.get() == this) TextFormat::Reset();
    SceneInstance::OnDestroy();
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    localizedText.emplace();
    TextFormat::Reset();
    std::optional<std::string> text;
    if (IsPlainResourceName(fileName)) {
        text = Resources::LoadText(std::string(kLanguageFolder) + fileName);
    }
    if (!text || text->empty()) {
        Log::Error("Cannot find file!");
        isReady = true;
        return;
    }

    LocalizationData data;
    JsonReport report;
    if (!ReadJsonText(*text, data, report)) {
        // Not remembered: the next launch asks for a language again instead of
        // starting on a table that can never fill.
        Log::Error("Language file \"", fileName, "\" is not valid JSON: ", JoinProblems(report));
        isReady = true;
        return;
    }
    if (!report.problems.empty()) {
        Log::Error("Language file \"", fileName,
                   "\" has members it cannot use: ", JoinProblems(report));
    }

    Table& table = *localizedText;
    for (LocalizationItem& item : data.items) {
        // Keys should be unique; a repeat keeps the first text so that a line
        // added by mistake further down cannot change a label that was right.
        if (!table.try_emplace(item.key, std::move(item.value)).second) {
            Log::Error("Language file \"", fileName, "\" repeats the key \"", item.key,
                       "\"; its first text is kept.");
        }
    }
    if (table.empty()) {
        // Valid JSON with no table in it ("null", "[]", items that are not a
        // list) is as useless as a broken file: not remembered either.
        Log::Error("Language file \"", fileName, "\" has no items; it is not remembered.");
        isReady = true;
        return;
    }
    Prefs::Current().SetString(StoreKeys::LanguageSet, fileName);
    smallSize = data.smallSize;
    normalSize = data.normalSize;
    BigSize = data.bigSize;
    TextFormat::SetLocale(data.locale);
    font = Font{};
    if (!data.font.empty()) {
        if (std::optional<Font> loaded = Font::Load(data.font)) {
            font = std::move(*loaded);
        } else {
            Log::Warning("Font \"", data.font, "\" of language \"", fileName,
                         "\" is not installed; labels use the default font.");
        }
    }
    Log::Debug("Data loaded, dictionary contains: ", table.size(), " entries");
    isReady = true;
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
    return std::string(LocalizedView(key));
}

std::string_view LocalizationManager::LocalizedView(std::string_view key) const {
    if (localizedText) {
        if (auto found = localizedText->find(key); found != localizedText->end()) {
            return found->second;
        }
    }
    return missingTextString;
}

std::string LocalizationManager::Localize(std::string_view key) {
    if (const LocalizationManager* manager = instance.get()) return manager->GetLocalizedValue(key);
    return std::string(kMissingText);
}
