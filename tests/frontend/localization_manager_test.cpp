/*
 * Runs LocalizationManager in a TestEngine with three small scenes, on the language files of
 * LangFixture. A language gets in by two ways: the LanguageSet pref, read when a manager is
 * created, or a direct call of LoadLocalizedText, as a language button makes. The tests then
 * compare the text table, isReady, the stored choice and the log, for good files and bad ones. The
 * later tests follow the static instance through scene loads and its destruction.
 */
#include "frontend/localization_manager.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "tests/frontend/lang_fixture.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two scenes share this builder, so going from Language to Opening creates a second manager while
// the first is alive. The tag lets a test count the objects left.
void BuildWithManager() {
    GameObject& object = GameObject::Create("Localization");
    object.SetTag("Localization");
    object.AddComponent<LocalizationManager>();
}

void BuildWithoutManager() { GameObject::Create("Nothing"); }

struct LocalizationManagerTest : ::testing::Test {
    LocalizationManagerTest() { LangFixture::ContentDir(); }

    // Loads `scene` and returns the manager in use afterwards.
    LocalizationManager& Open(const char* scene = "Language") {
        // ASSERT_* works only in functions returning void, so the checks here are EXPECT_*.
        EXPECT_TRUE(engine.LoadScene(scene));
        engine.Frames();
        EXPECT_TRUE(LocalizationManager::instance);
        return *LocalizationManager::instance;
    }

    TestEngine engine{{{"Language", &BuildWithManager},
                       {"Opening", &BuildWithManager},
                       {"Empty", &BuildWithoutManager}}};
    // Bound to the engine's own prefs, so it has to be declared after engine: members are
    // initialized in order of declaration.
    Prefs& store = engine.prefs();
};

TEST_F(LocalizationManagerTest, WithNoLanguageChosenNothingLoadsAndEveryKeyIsMissing) {
    LogCapture log;
    LocalizationManager& manager = Open();
    EXPECT_FALSE(manager.GetIsReady());
    // No table at all, unlike a failed load, which leaves an empty one and sets isReady.
    EXPECT_FALSE(manager.localizedText.has_value());
    EXPECT_EQ(manager.GetLocalizedValue("Funds"), "Localized text not found");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(store.HasKey("LanguageSet"));
}

TEST_F(LocalizationManagerTest, AStoredLanguageIsLoadedWhenTheManagerIsCreated) {
    // Stored before Open(), because the manager reads the pref as it is created; the log capture
    // also starts first so that it sees that load.
    store.SetString("LanguageSet", "English");
    LogCapture log;
    LocalizationManager& manager = Open();
    EXPECT_TRUE(manager.GetIsReady());
    EXPECT_EQ(manager.GetLocalizedValue("Funds"), "Funds");
    EXPECT_EQ(manager.GetSmallSize(), 18);
    EXPECT_EQ(manager.GetNormalSize(), 24);
    EXPECT_EQ(manager.GetBigSize(), 36);
    EXPECT_EQ(manager.GetFont().name, "DejaVuSans");
    // Funds, "whales " and Blank make three: an entry with an empty text counts too.
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "Data loaded, dictionary contains: 3 entries"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "an unknown member is ignored";
}

TEST_F(LocalizationManagerTest, ALanguageButtonLoadsItsFileAndRemembersIt) {
    LocalizationManager& manager = Open();
    manager.LoadLocalizedText("Francais");
    EXPECT_TRUE(manager.isReady);
    EXPECT_EQ(store.GetString("LanguageSet"), "Francais");
    EXPECT_EQ(manager.GetLocalizedValue("Funds"), "Collecte");
    EXPECT_EQ(manager.GetFont().name, "DejaVuSerif");

    // Another choice replaces the whole table, not just the keys it holds.
    manager.LoadLocalizedText("English");
    EXPECT_EQ(manager.GetLocalizedValue("Funds"), "Funds");
    // 36 against the 33 of Francais: sizes are replaced along with the texts.
    EXPECT_EQ(manager.GetBigSize(), 36);
    EXPECT_EQ(store.GetString("LanguageSet"), "English");
}

TEST_F(LocalizationManagerTest, KeysMatchExactlyAndAnEmptyTextIsNotMissing) {
    store.SetString("LanguageSet", "English");
    const LocalizationManager& manager = Open();
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"whales ", "whales hunted: "},
        {"whales", "Localized text not found"},  // the stored key ends in a blank
        {"funds", "Localized text not found"},
        {"Blank", ""},
        {"", "Localized text not found"},
    };
    for (const auto& c : cases) EXPECT_EQ(manager.GetLocalizedValue(c.key), c.expected) << c.key;
}

// A name that is no language file: missing, empty, or one that would reach a
// file outside the language folder.
TEST_F(LocalizationManagerTest, AFileThatCannotBeFoundLeavesAnEmptyTableAndIsNotRemembered) {
    LocalizationManager& manager = Open();
    // "Empty" exists but has no bytes, and "../notes" names a file the fixture really writes
    // beside the lang folder, so it is the name that must be turned down, not a missing file.
    for (const char* name : {"Nowhere", "Empty", "../notes", "lang/English", ".hidden", ""}) {
        // A good table is loaded again each round, so the missing text below can only come from
        // the name under test, not from the round before.
        manager.LoadLocalizedText("English");
        ASSERT_EQ(manager.GetLocalizedValue("Funds"), "Funds");
        LogCapture log;
        manager.LoadLocalizedText(name);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find file!")) << name;
        // isReady says that a load has ended, not that it succeeded.
        EXPECT_TRUE(manager.isReady) << name;
        EXPECT_EQ(manager.GetLocalizedValue("Funds"), "Localized text not found") << name;
        EXPECT_EQ(store.GetString("LanguageSet"), "English") << name;
    }
}

TEST_F(LocalizationManagerTest, AMissingStoredLanguageStillEndsTheLoad) {
    // No file of this name is in the fixture. The failure happens while the manager is created,
    // with no earlier table to clear.
    store.SetString("LanguageSet", "Klingon");
    LogCapture log;
    const LocalizationManager& manager = Open();
    EXPECT_TRUE(manager.isReady);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find file!"));
    EXPECT_EQ(manager.GetLocalizedValue("Funds"), "Localized text not found");
}

TEST_F(LocalizationManagerTest, AFileThatIsNotJsonEndsTheLoadWithAnError) {
    LocalizationManager& manager = Open();
    LogCapture log;
    manager.LoadLocalizedText("Broken");
    EXPECT_TRUE(manager.isReady);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Language file \"Broken\" is not valid JSON"));
    EXPECT_EQ(manager.GetLocalizedValue("Funds"), "Localized text not found");
    // No language was loaded before in this test, so a failed load must leave the key absent
    // rather than write the broken name.
    EXPECT_FALSE(store.HasKey("LanguageSet")) << "the next launch asks for a language again";
}

// Parsed, but nothing in it can fill the table: treated like a broken file,
// so a later launch asks again instead of starting on an empty table.
TEST_F(LocalizationManagerTest, AFileWithNoUsableItemsIsNotRemembered) {
    LocalizationManager& manager = Open();
    // In turn: a bare null, a list at the top level, items that is a string, and items that is an
    // empty list.
    for (const char* name : {"Null", "List", "ItemsNotAList", "NoItems"}) {
        manager.LoadLocalizedText("English");
        ASSERT_EQ(store.GetString("LanguageSet"), "English");
        LogCapture log;
        manager.LoadLocalizedText(name);
        EXPECT_TRUE(manager.isReady) << name;
        EXPECT_EQ(manager.GetLocalizedValue("Funds"), "Localized text not found") << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "has no items")) << name;
        EXPECT_EQ(store.GetString("LanguageSet"), "English") << name;
        // NoItems sets smallSize to 12, yet the 18 of English remains: a file turned down for its
        // items changes no sizes either.
        EXPECT_EQ(manager.GetSmallSize(), 18) << name << ": the look of the last language stays";
    }
}

TEST_F(LocalizationManagerTest, ARepeatedKeyKeepsItsFirstTextAndTheRestLoads) {
    LocalizationManager& manager = Open();
    LogCapture log;
    manager.LoadLocalizedText("Repeats");
    EXPECT_TRUE(manager.isReady);
    EXPECT_EQ(manager.GetLocalizedValue("Funds"), "first");
    EXPECT_EQ(manager.GetLocalizedValue("Protest"), "Protest");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "repeats the key \"Funds\""));
    // A repeated key is logged as an error but does not fail the load, so the language is still
    // remembered.
    EXPECT_EQ(store.GetString("LanguageSet"), "Repeats");
    // Three items in the file, two distinct keys in the table.
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "dictionary contains: 2 entries"));
}

TEST_F(LocalizationManagerTest, MembersOfTheWrongTypeKeepTheirDefaults) {
    LocalizationManager& manager = Open();
    LogCapture log;
    manager.LoadLocalizedText("Odd");
    EXPECT_TRUE(manager.isReady);
    EXPECT_EQ(manager.GetLocalizedValue("Funds"), "Funds");
    // The file gives the text "eighteen". No other language was loaded before, so 0 is the
    // untouched default; normalSize, which comes after it, is still read.
    EXPECT_EQ(manager.GetSmallSize(), 0);
    EXPECT_EQ(manager.GetNormalSize(), 24);
    EXPECT_EQ(manager.GetFont(), Font{}) << "an unknown font leaves the default";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "smallSize"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchFontAnywhere"));
}

TEST_F(LocalizationManagerTest, ASecondManagerIsDestroyedAndTheFirstSurvivesTheSceneLoad) {
    store.SetString("LanguageSet", "English");
    // A Ref tests false once its object is destroyed, so the checks below can tell whether this
    // manager survived, which a plain reference could not.
    const Ref<LocalizationManager> first = &Open("Language");
    first->LoadLocalizedText("Francais");  // the second must not reload the stored language

    SceneManager::LoadScene("Opening");
    engine.Frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Opening");
    ASSERT_TRUE(first);
    EXPECT_EQ(LocalizationManager::instance, first);
    // One tagged object left means the second manager went together with its GameObject, not just
    // as a component.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Localization").size(), 1u);
    EXPECT_EQ(first->GetLocalizedValue("Funds"), "Collecte");

    // A scene without a manager keeps the first one too.
    SceneManager::LoadScene("Empty");
    engine.Frames(2);
    EXPECT_TRUE(first);
    // The static call goes through instance, so it also shows that the first manager is still the
    // one in use.
    EXPECT_EQ(LocalizationManager::Localize("Funds"), "Collecte");
}

TEST_F(LocalizationManagerTest, LocalizeWithNoManagerGivesTheMissingText) {
    ASSERT_TRUE(engine.LoadScene("Empty"));
    engine.Frames();
    // With no instance, Localize has to answer by itself, with the same text a manager gives for
    // an unknown key.
    EXPECT_FALSE(LocalizationManager::instance);
    EXPECT_EQ(LocalizationManager::Localize("Funds"), "Localized text not found");
}

// Changing the language destroys the manager; the language scene's new one
// then takes over and reads the store again.
TEST_F(LocalizationManagerTest, ANewManagerTakesOverOnceTheOldOneIsDestroyed) {
    store.SetString("LanguageSet", "English");
    const Ref<LocalizationManager> first = &Open();
    // Destroyed before the scene load: a first manager still in place would survive, and the new
    // one would be destroyed instead.
    Destroy(first->gameObject());
    // Written straight to the store, past the old manager, so "Collecte" at the end can only come
    // from a new manager reading the pref.
    store.SetString("LanguageSet", "Francais");
    SceneManager::LoadScene("Language");
    engine.Frames(2);
    ASSERT_TRUE(LocalizationManager::instance);
    EXPECT_FALSE(first);
    EXPECT_EQ(LocalizationManager::Localize("Funds"), "Collecte");
}

TEST_F(LocalizationManagerTest, NumbersFollowTheLoadedLanguageUntilItsManagerIsGone) {
    store.SetString("LanguageSet", "Russian");
    LocalizationManager& manager = Open();
    EXPECT_EQ(TextFormat::Locale(), "ru");
    // Russian writes the decimal sign as a comma.
    EXPECT_EQ(TextFormat::Number(2.5, 7), "2,5");
    // A file that names no locale writes numbers the English way.
    manager.LoadLocalizedText("Francais");
    EXPECT_EQ(TextFormat::Locale(), "en");
    // Back to "ru" first; after Francais the locale is already "en", and the last check would pass
    // even if destroying the manager reset nothing.
    manager.LoadLocalizedText("Russian");
    Destroy(manager.gameObject());
    // Lets the destruction take effect; manager refers to a dead object from here on, so only
    // static calls follow.
    engine.Frames();
    EXPECT_FALSE(LocalizationManager::instance);
    EXPECT_EQ(TextFormat::Locale(), "en");
}

}  // namespace
