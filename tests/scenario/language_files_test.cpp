// Every language file holds every text the game asks for: the keys of the
// game's table, the engine's control names, and every key on a label of the
// authored scenes and templates.
#include "engine/core/resources_content.h"
#include "engine/input/input_keys.h"
#include "frontend/localized_text.h"
#include "frontend/text_keys.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/log.h"
#include "tests/scenario/authored_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace authored_map;

// One file as read, before the checks on its content. A size or font the file lacks stays 0 or
// empty, so it shows up as a failed expectation in the tests.
struct LanguageFile {
    std::string name;  // resource name, as "LanguageSet" stores it
    std::map<std::string, std::string> texts;
    std::vector<std::string> repeated;
    int smallSize = 0;
    int normalSize = 0;
    int bigSize = 0;
    std::string font;
};

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. The
// directory walk does not descend, so the glossary folder is passed over, and its order is
// unspecified, so the first file returned may be any language.
std::vector<LanguageFile> ReadLanguageFiles() {
    std::vector<LanguageFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(ContentDirectory() / "lang")) {
        if (entry.path().extension() != ".json") continue;
        LanguageFile file;
        file.name = entry.path().stem().string();
        const auto text = Resources::LoadText("lang/" + file.name);
        EXPECT_TRUE(text) << file.name;
        if (!text) continue;
        const JsonDocument document = JsonDocument::Parse(*text);
        EXPECT_TRUE(document.ok()) << file.name << ": " << document.error();
        const JsonValue root = document.root();
        const JsonValue items = root["items"];
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string key = items.at(i)["key"].AsString().value_or("");
            // emplace leaves an existing entry alone and says so through second: a key listed
            // twice keeps its first text and lands in repeated once. An item without a key is
            // filed under the empty one.
            if (!file.texts.emplace(key, items.at(i)["value"].AsString().value_or("")).second) {
                file.repeated.push_back(key);
            }
        }
        file.smallSize = static_cast<int>(root["smallSize"].AsInt().value_or(0));
        file.normalSize = static_cast<int>(root["normalSize"].AsInt().value_or(0));
        file.bigSize = static_cast<int>(root["bigSize"].AsInt().value_or(0));
        file.font = root["font"].AsString().value_or("");
        files.push_back(std::move(file));
    }
    return files;
}

// Every label key of the authored map, hidden screens included, and of the templates.
std::set<std::string> LabelKeys(TestEngine& engine) {
    // Loads the map itself, but the engine must have its build list and the templates must be
    // registered beforehand, as both callers see to.
    std::set<std::string> keys;
    EXPECT_TRUE(engine.LoadScene("ManagmentPanel"));
    const auto collect = [&keys](const GameObject* root) {
        if (!root) return;
        for (const LocalizedText* label : root->GetComponentsInChildren<LocalizedText>(true))
            keys.insert(label->key);
    };
    collect(GameObject::Find("Canvas"));
    for (const TemplateEntry& entry : GameTemplates()) collect(Resources::Load(entry.name));
    return keys;
}

// The game's own keys, the captions of the controls the engine binds, and the
// names of the keys and pad inputs a control can be bound to (a letter or a
// digit stands for itself).
std::set<std::string> TableKeys() {
    std::set<std::string> keys(TextKeys::All.begin(), TextKeys::All.end());
    for (const ControlRow& row : Input::ControlRows()) keys.emplace(row.caption);
    for (const std::string_view name : kKeyNames) {
        if (name.size() > 1) keys.emplace(name);
    }
    keys.insert(kPadNames.begin(), kPadNames.end());
    keys.insert({"Pad Left Stick", "Pad Right Stick"});
    return keys;
}

TEST(LanguageFilesTest, EveryLabelOfTheScenesTakesItsKeyFromTheTable) {
    TestEngine engine{GameBuildList()};
    RegisterTemplates();
    const std::set<std::string> labels = LabelKeys(engine);
    // An empty set would pass the loop below without checking anything, so the size is asserted
    // first.
    ASSERT_GT(labels.size(), 50u) << "the scene's labels were not found";
    const std::set<std::string> table = TableKeys();
    for (const std::string& key : labels) EXPECT_TRUE(table.contains(key)) << key;
    std::set<std::string> captions;
    for (const ControlRow& row : Input::ControlRows()) {
        // The table is a set and would merge equal captions silently; here emplace reports the
        // second one.
        EXPECT_TRUE(captions.emplace(row.caption).second) << "two controls read " << row.caption;
    }
}

TEST(LanguageFilesTest, EveryFileHoldsEveryKeyTheGameLooksUp) {
    TestEngine engine{GameBuildList()};
    RegisterTemplates();
    std::set<std::string> needed = TableKeys();
    needed.merge(LabelKeys(engine));

    const std::vector<LanguageFile> files = ReadLanguageFiles();
    ASSERT_GE(files.size(), 3u);
    for (const LanguageFile& file : files) {
        // The message is built only when the expectation fails, so front() is not reached while
        // repeated is empty.
        EXPECT_TRUE(file.repeated.empty()) << file.name << " repeats " << file.repeated.front();
        for (const std::string& key : needed) {
            const auto found = file.texts.find(key);
            // This has to be an ASSERT, because the next line reads through found, which is the
            // end iterator for a missing key.
            ASSERT_NE(found, file.texts.end()) << file.name << " lacks \"" << key << "\"";
            EXPECT_FALSE(found->second.empty()) << file.name << " \"" << key << "\"";
        }
        // By here this file is known to hold every needed key, so a differing count means that one
        // of the two has keys beyond those.
        EXPECT_EQ(file.texts.size(), files.front().texts.size())
            << file.name << " and " << files.front().name << " hold different keys";
        // Body text stays readable on a phone.
        EXPECT_GE(file.smallSize, 18) << file.name;
        // The sizes must rise strictly: with small at 18, normal is at least 19 and big at least
        // 20.
        EXPECT_GT(file.normalSize, file.smallSize) << file.name;
        EXPECT_GT(file.bigSize, file.normalSize) << file.name;
        EXPECT_TRUE(Font::Load(file.font)) << file.name << " names the font " << file.font;
    }
}

TEST(LanguageFilesTest, EachLanguageLoadsCleanlyThroughTheManager) {
    TestEngine engine{GameBuildList()};
    ChooseLanguage("English");
    LocalizationManager& manager = *LocalizationManager::instance;
    for (const LanguageFile& file : ReadLanguageFiles()) {
        // A fresh capture for each language, so the counts belong to this load alone. They are
        // read before the lookups, one of which is meant to miss.
        LogCapture log;
        manager.LoadLocalizedText(file.name);
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << file.name;
        EXPECT_EQ(engine.prefs().GetString("LanguageSet"), file.name);
        // The key really ends in a space and lookup does not trim: the same word without the space
        // must come back as missing.
        EXPECT_NE(manager.GetLocalizedValue("whales "), LocalizationManager::kMissingText)
            << file.name;
        EXPECT_EQ(manager.GetLocalizedValue("whales"), LocalizationManager::kMissingText)
            << file.name;
    }
}

TEST(LanguageFilesTest, TheMapSpeaksTheChosenLanguage) {
    TestEngine engine{GameBuildList()};
    RegisterTemplates();
    ChooseLanguage("Russian");
    ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
    engine.Frames(1);
    EXPECT_EQ(TextOf("UpgradesBtnCaption"), "Улучшения");
    const Text& caption = *GameObject::Find("UpgradesBtnCaption")->GetComponent<Text>();
    EXPECT_EQ(caption.font.name, "DejaVuSans");
    // Ties the caption to the size the manager holds for the current language, so a new normalSize
    // in the file needs no change here.
    EXPECT_EQ(caption.fontSize, LocalizationManager::instance->GetNormalSize());
}

}  // namespace
