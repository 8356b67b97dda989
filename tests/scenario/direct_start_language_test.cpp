// A launch straight into a scene past the language choice (`ovela --scene
// "Ocean 1"`) plays in the save's language rather than in missing texts.
#include "content/build_list.h"
#include "content/forced_language.h"
#include "frontend/localization_manager.h"
#include "platform/prefs.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DirectStartLanguageTest, ALaterSceneGetsTheRememberedLanguageOrEnglish) {
    const struct {
        const char* scene;
        const char* remembered;  // "" for a save that never chose
        const char* expected;    // "" for no language loaded at all
    } cases[] = {
        {"Ocean 1", "Russian", "Russian"},
        {"ManagmentPanel", "Spanish", "Spanish"},
        {"Ocean 1", "", "English"},
        // These scenes make the choice themselves, as on any launch.
        {"Splash", "", ""},
        {"LanguageSelection", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " / " + c.remembered);
        TestEngine engine{GameBuildList()};  // a fresh process, in effect
        if (*c.remembered) engine.prefs().SetString("LanguageSet", c.remembered);
        LoadLanguageForDirectStart(c.scene);
        if (!*c.expected) {
            EXPECT_FALSE(LocalizationManager::instance);
            continue;
        }
        ASSERT_TRUE(LocalizationManager::instance);
        EXPECT_TRUE(LocalizationManager::instance->localizedText.has_value());
        EXPECT_EQ(engine.prefs().GetString("LanguageSet"), c.expected);
    }
}

}  // namespace
