/*
 * Checks that a label with a LocalizedText component gets its text, font and size from the current
 * localization manager. Each test loads a scene with or without a manager, adds a label and runs a
 * frame so that its Start can fill it. After that, changing the key updates the text without
 * another frame. When there is no manager or no language file, the label shows the missing text.
 */
#include "frontend/localized_text.h"

#include "frontend/localization_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "tests/frontend/lang_fixture.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void BuildWithManager() { GameObject::Create("Localization").AddComponent<LocalizationManager>(); }

void BuildWithoutManager() { GameObject::Create("Nothing"); }

struct LocalizedTextTest : ::testing::Test {
    LocalizedTextTest() { LangFixture::ContentDir(); }

    // A label made the way a scene makes one: its Start fills it next frame.
    static Text& AddLabel(const std::string& key, LocalizedText::TextSize size) {
        GameObject& object = GameObject::Create("Label");
        Text& label = object.AddComponent<Text>();
        // 99 matches no size in the language files, so a label still at 99 was never given one.
        label.fontSize = 99;
        auto& localized = object.AddComponent<LocalizedText>();
        // Key and size can be set after the component is added because they are not read until
        // Start runs in the next frame.
        localized.key = key;
        localized.size = size;
        return label;
    }

    TestEngine engine{{{"Language", &BuildWithManager}, {"Bare", &BuildWithoutManager}}};
};

TEST_F(LocalizedTextTest, ALabelTakesItsTextFontAndSizeBeforeItsFirstFrame) {
    engine.prefs().SetString("LanguageSet", "English");
    ASSERT_TRUE(engine.LoadScene("Language"));
    using Size = LocalizedText::TextSize;
    // The sizes are those of the English file; values outside the enum, such as 3 and -1, fall
    // back to small, 18.
    const struct {
        Size size;
        int expected;
    } cases[] = {
        {Size::Small, 18},           {Size::Normal, 24}, {Size::Big, 36},
        {static_cast<Size>(3), 18},  // outside the three: small
        {static_cast<Size>(-1), 18},
    };
    for (const auto& c : cases) {
        Text& label = AddLabel("Funds", c.size);
        engine.Frames();
        EXPECT_EQ(label.text, "Funds");
        EXPECT_EQ(label.font.name, "DejaVuSans");
        EXPECT_EQ(label.fontSize, c.expected) << static_cast<int>(c.size);
    }
}

TEST_F(LocalizedTextTest, SettingTheKeyRefreshesTheLabelAtOnce) {
    engine.prefs().SetString("LanguageSet", "English");
    ASSERT_TRUE(engine.LoadScene("Language"));
    Text& label = AddLabel("Funds", LocalizedText::TextSize::Small);
    engine.Frames();
    auto& localized = *label.GetComponent<LocalizedText>();
    // No frame runs between this and the checks, so the new text must come from SetKey itself.
    localized.SetKey("whales ");
    EXPECT_EQ(localized.Key(), "whales ");
    EXPECT_EQ(label.text, "whales hunted: ");
    // An unknown key replaces the old text instead of leaving "whales hunted: " on the label.
    localized.SetKey("No such key");
    EXPECT_EQ(label.text, "Localized text not found");
}

TEST_F(LocalizedTextTest, WithoutAManagerALabelSaysSoInsteadOfStayingEmpty) {
    ASSERT_TRUE(engine.LoadScene("Bare"));
    Text& label = AddLabel("Funds", LocalizedText::TextSize::Big);
    engine.Frames();
    EXPECT_EQ(label.text, "Localized text not found");
    EXPECT_EQ(label.fontSize, 99) << "no manager, no size to take";
}

TEST_F(LocalizedTextTest, AMissingLanguageFileShowsTheMissingTextOnEveryLabel) {
    engine.prefs().SetString("LanguageSet", "Nowhere");
    LogCapture log;
    ASSERT_TRUE(engine.LoadScene("Language"));
    Text& label = AddLabel("Funds", LocalizedText::TextSize::Normal);
    engine.Frames();
    // A manager exists here, unlike in the bare scene, but its table is empty, and the label shows
    // the same text.
    EXPECT_EQ(label.text, "Localized text not found");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find file!"));
}

}  // namespace
