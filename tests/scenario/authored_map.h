#pragma once

// The authored build, opened the way the game opens it: the templates
// registered, a language loaded by the persistent localisation manager, and a
// player's taps delivered through pointer input at a button's centre.

#include "content/build_list.h"
#include "frontend/localization_manager.h"
#include "management/mngmnt_game_handler.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "progress/global_vals.h"
#include "tests/support/quiet_ledger.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace authored_map {

// Frames of 0.02 s for the authored doors to close, hold and open all the way.
constexpr int kDoorFrames = 60;

inline void RegisterTemplates() {
    for (const TemplateEntry& entry : GameTemplates()) Resources::Register(entry.name, entry.build);
}

// The manager the language scene leaves behind, with `language` chosen.
inline void ChooseLanguage(const char* language) {
    Prefs::Current().SetString("LanguageSet", language);
    GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
}

inline GameObject* Active(const char* name) { return GameObject::Find(name); }

// Taps the centre of the active object `name`, as a finger would, and runs the frame that delivers
// it.
inline void Tap(TestEngine& engine, const char* name) {
    GameObject* target = GameObject::Find(name);
    ASSERT_NE(target, nullptr) << name << " is not on screen";
    const auto* rect = target->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr) << name;
    // Where it is drawn, through any scale above it (a panel shrunk to fit).
    const auto corners = rect->screenCorners();
    Input::Tap((corners[0] + corners[2]) * 0.5f);
    engine.Frames(1);
}

inline std::string TextOf(const char* name) {
    GameObject* label = GameObject::Find(name);
    return label && label->GetComponent<Text>() ? label->GetComponent<Text>()->text : "<none>";
}

// The map's own tutorials marked as watched, so they do not open by themselves
// over what a test taps.
inline void SkipMapTutorials() {
    Prefs::Current().SetInt("Tutorial1", 1);
    Prefs::Current().SetInt("Tutorial2", 1);
}

// The authored build padded with empty ocean scenes to the full game's five,
// so progress rules (the ranger prompt from 4, victory at 6) read as in play.
inline BuildList BuildWithFiveOceans() {
    BuildList build = GameBuildList();
    const int oceans = static_cast<int>(build.size()) - GlobalVals::totalNonOceanScenes;
    for (int ocean = oceans + 1; ocean <= 5; ++ocean) {
        build.push_back({"Ocean " + std::to_string(ocean), [] {}});
    }
    return build;
}

// The authored build (with five oceans) on a fresh in-memory store, in English, with its
// templates registered and the map's tutorials watched; OpenMap loads the
// management map and runs its first frame.
struct AuthoredMapTest : ::testing::Test {
    void SetUp() override {
        ResetMissionLedger();
        RegisterTemplates();
        ChooseLanguage("English");
        SkipMapTutorials();
    }
    void OpenMap() {
        ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
        engine.Frames(1);
    }
    static int Balance() { return MngmntGameHandler::instance->Ovela->bankBalance(); }

    TestEngine engine{BuildWithFiveOceans()};
    Prefs& store = engine.prefs();
};

}  // namespace authored_map
