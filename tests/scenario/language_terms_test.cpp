// The words of the language files: each language names the game's terms one
// way (its glossary in content/lang/glossary/), and a tutorial step that
// names a button quotes it as the button reads.
#include "engine/core/resources_content.h"
#include "frontend/localized_text.h"
#include "frontend/text_keys.h"
#include "platform/json.h"
#include "platform/ui.h"
#include "tests/scenario/authored_map.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace authored_map;
using Texts = std::map<std::string, std::string>;

Texts ReadTexts(const std::string& language) {
    Texts texts;
    const auto text = Resources::LoadText("lang/" + language);
    EXPECT_TRUE(text) << language;
    if (!text) return texts;
    const JsonDocument document = JsonDocument::Parse(*text);
    const JsonValue items = document.root()["items"];
    for (std::size_t i = 0; i < items.size(); ++i) {
        texts.emplace(items.at(i)["key"].AsString().value_or(""),
                      items.at(i)["value"].AsString().value_or(""));
    }
    return texts;
}

std::vector<std::string> Languages() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ContentDirectory() / "lang")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    return names;
}

// One code point of UTF-8 at `at`, and how many bytes it takes.
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    if (lead < 0xE0 && at + 1 < text.size()) return {((lead & 0x1Fu) << 6) | (byte(1) & 0x3Fu), 2};
    if (lead < 0xF0 && at + 2 < text.size())
        return {((lead & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu), 3};
    return {0xFFFD, 1};
}

// Letters of the three scripts the files use, lower-cased: enough to tell a
// word's start and to compare regardless of case.
char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // Latin-1 capitals
    if (c >= 0x410 && c <= 0x42F) return c + 32;             // Cyrillic А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 80;             // Ё and its kin
    return c;
}

bool IsLetter(char32_t c) {
    c = Lower(c);
    return (c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0x24F && c != 0xF7) ||
           (c >= 0x430 && c <= 0x45F);
}

std::u32string Folded(std::string_view text) {
    std::u32string folded;
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = Decode(text, at);
        folded.push_back(Lower(c));
        at += length;
    }
    return folded;
}

// Whether `form` starts a word of `text` anywhere, case aside: a rejected stem
// ("стран") catches its endings ("стране", "странах") but not a word that
// only holds it ("joystick" does not hold the word "stick").
bool StartsAWord(std::string_view text, std::string_view form) {
    const std::u32string haystack = Folded(text);
    const std::u32string needle = Folded(form);
    for (std::size_t at = haystack.find(needle); at != std::u32string::npos;
         at = haystack.find(needle, at + 1)) {
        if (at == 0 || !IsLetter(haystack[at - 1])) return true;
    }
    return false;
}

TEST(LanguageTermsTest, NoLanguageFileUsesAWordItsGlossaryRejects) {
    TestEngine engine;
    const std::vector<std::string> languages = Languages();
    ASSERT_GE(languages.size(), 3u);
    for (const std::string& language : languages) {
        const auto glossary = Resources::LoadText("lang/glossary/" + language);
        ASSERT_TRUE(glossary) << language << " has no glossary";
        const JsonDocument document = JsonDocument::Parse(*glossary);
        ASSERT_TRUE(document.ok()) << language << ": " << document.error();
        const JsonValue terms = document.root()["terms"];
        ASSERT_GE(terms.size(), 10u) << language;
        const Texts texts = ReadTexts(language);
        for (std::size_t t = 0; t < terms.size(); ++t) {
            const JsonValue term = terms.at(t);
            EXPECT_FALSE(term["use"].AsString().value_or("").empty()) << language << " term " << t;
            const JsonValue rejected = term["reject"];
            for (std::size_t r = 0; r < rejected.size(); ++r) {
                const std::string form = rejected.at(r).AsString().value_or("");
                for (const auto& [key, value] : texts) {
                    EXPECT_FALSE(StartsAWord(value, form))
                        << language << " \"" << key << "\" says \"" << form << "\" for "
                        << term["term"].AsString().value_or("?") << ": " << value;
                }
            }
        }
    }
}

TEST(LanguageTermsTest, KeysThatGoTogetherAreWrittenAsOneWord) {
    TestEngine engine;
    // A line break may fall at any space: "W A S D" could show as "W A" and "S D".
    for (const std::string& language : Languages()) {
        for (const auto& [key, value] : ReadTexts(language)) {
            for (const char* spaced : {"W A S D", "I J K L"}) {
                EXPECT_EQ(value.find(spaced), std::string::npos)
                    << language << " \"" << key << "\"";
            }
        }
    }
}

TEST(LanguageTermsTest, ARejectedFormIsFoundAtAWordsStartOnly) {
    struct Case {
        const char* text;
        const char* form;
        bool found;
    };
    const Case cases[] = {
        {"Нажмите на страну", "стран", true},        {"«Страна»", "стран", true},
        {"the left joystick", "stick", false},       {"PAÍS", "país", true},
        {"recibe 200 de dinero", "de dinero", true},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(StartsAWord(row.text, row.form), row.found) << row.text << " / " << row.form;
    }
}

// The quoted stretches of `text`, in either pair of quotes the files use.
std::vector<std::string> Quoted(std::string_view text) {
    std::vector<std::string> quoted;
    for (const auto& [open, close] :
         {std::pair<std::string_view, std::string_view>{"«", "»"}, {"“", "”"}}) {
        for (std::size_t at = text.find(open); at != std::string_view::npos;
             at = text.find(open, at + 1)) {
            const std::size_t from = at + open.size();
            const std::size_t end = text.find(close, from);
            if (end == std::string_view::npos) break;
            quoted.emplace_back(text.substr(from, end - from));
        }
    }
    return quoted;
}

// The keys of every button's caption: the labels inside buttons on the map
// and its templates, and the region actions the panels make into buttons
// as a land or an ocean is tapped.
std::set<std::string> ButtonKeys(TestEngine& engine) {
    std::set<std::string> keys{TextKeys::HireAmbassador,    TextKeys::RaiseFunds,
                               TextKeys::AwarenessCampaign, TextKeys::CallProtest,
                               TextKeys::BuyShip,           TextKeys::ProtectWhales};
    EXPECT_TRUE(engine.LoadScene("ManagmentPanel"));
    const auto collect = [&keys](const GameObject* root) {
        if (!root) return;
        for (const LocalizedText* label : root->GetComponentsInChildren<LocalizedText>(true)) {
            if (label->GetComponentInParent<Button>()) keys.insert(label->key);
        }
    };
    collect(GameObject::Find("Canvas"));
    for (const TemplateEntry& entry : GameTemplates()) collect(Resources::Load(entry.name));
    return keys;
}

TEST(LanguageTermsTest, ATutorialStepQuotesTheButtonsItNamesAsTheyRead) {
    TestEngine engine{GameBuildList()};
    RegisterTemplates();
    const std::set<std::string> buttonKeys = ButtonKeys(engine);
    ASSERT_GT(buttonKeys.size(), 10u) << "the map's buttons were not found";
    std::vector<std::string> steps;
    for (const char* key : TextKeys::All) {
        if (std::string_view(key).starts_with("Tut")) steps.emplace_back(key);
    }
    ASSERT_GE(steps.size(), 10u);
    for (const std::string& language : Languages()) {
        const Texts texts = ReadTexts(language);
        std::set<std::string> captions;
        for (const std::string& key : buttonKeys) {
            if (auto found = texts.find(key); found != texts.end()) captions.insert(found->second);
        }
        std::size_t named = 0;
        for (const std::string& step : steps) {
            const std::string& text = texts.at(step);
            for (const std::string& name : Quoted(text)) {
                ++named;
                EXPECT_TRUE(captions.contains(name))
                    << language << " " << step << " names «" << name << "», no button reads so";
            }
        }
        EXPECT_GE(named, 3u) << language << ": the steps that point at buttons quote them";
    }
}

}  // namespace
