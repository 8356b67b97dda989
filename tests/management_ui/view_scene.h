#pragma once

// A small management scene for the view's tests: the player's company, the
// view on its doors (a quick stand-in for the authored door animation with the
// same triggers and events), each screen as a bare object, two short tutorials
// and a gem counter. The build around it has four non-mission scenes and five
// ocean missions.

#include "frontend/tutorial.h"
#include "frontend/tutorial_step.h"
#include "management/company.h"
#include "management/mngmnt_game_handler.h"
#include "management_ui/gem_view.h"
#include "management_ui/low_balance_guide.h"
#include "management_ui/main_menu.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <memory>
#include <string>
#include <vector>

namespace view_scene {

// What the next build of the scene looks like.
struct Config {
    int startingBalance = 500;
    // Puts a LowBalanceGuide on the low-balance message.
    bool withGuide = false;
    int freeCoinsInterval = 3600;
    // Leaves the door animation out.
    bool withDoors = true;
};
inline Config config;

constexpr int kOceanMissions = 5;
// Enough frames of 0.02 s for the stand-in doors to shut and open again.
constexpr int kDoorFrames = 20;
// Frames until the stand-in doors are shut after a trigger.
constexpr int kShutFrames = 6;

inline std::shared_ptr<const AnimatorController> QuickDoors() {
    using Kind = AnimatorCondition::Kind;
    const auto trigger = [](const char* name) {
        return AnimatorCondition{Kind::Trigger, name, true, 0.0f};
    };
    auto doors = std::make_shared<AnimatorController>();
    doors->name = "QuickDoors";
    doors->states = {{"Open", 1.0f, true},
                     {"Closing", 0.1f, false},
                     {"Shut", 0.1f, false},
                     {"Opening", 0.1f, false}};
    doors->defaultState = "Open";
    doors->transitions = {
        {"Open", "Closing", {trigger("Close")}, false},
        {"Opening", "Closing", {trigger("Close")}, false},
        {"Closing", "Closing", {trigger("Close")}, false},
        {"Shut", "Shut", {trigger("Close")}, false},
        {"Closing", "Shut", {}, true},
        {"Shut", "Opening", {trigger("Open")}, true},
        {"Shut", "Opening", {trigger("OpenFull")}, true},
        {"Opening", "Open", {}, true},
    };
    doors->events = {{"Shut", 0.0f, "DoorsClosed"}, {"Opening", 0.1f, "DoorsOpened"}};
    return doors;
}

inline GameObject& Hidden(const char* name) {
    GameObject& object = GameObject::Create(name);
    object.SetActive(false);
    return object;
}

inline Tutorial& TwoStepTutorial(const char* name, const char* tutorialName) {
    GameObject& root = GameObject::Create(name);
    auto& tutorial = root.AddComponent<Tutorial>();
    tutorial.tutorialName = tutorialName;
    for (int i = 0; i < 2; ++i) {
        GameObject& step = GameObject::Create(std::string(name) + "Step" + std::to_string(i));
        step.transform().SetParent(&root.transform(), false);
        auto& logic = step.AddComponent<TutorialStep>();
        GameObject& ok = GameObject::Create(std::string(name) + "Ok" + std::to_string(i));
        ok.transform().SetParent(&step.transform(), false);
        logic.okBtn = ok.AddComponent<Button>();
        tutorial.steps.push_back(logic);
        step.SetActive(false);
    }
    return tutorial;
}

inline void BuildView() {
    auto& ovela = GameObject::Create("Ovela").AddComponent<Company>();
    ovela.companyName = "Ovela";
    ovela.startingBankBal = config.startingBalance;
    GameObject::Create("MngmntGameHandler").AddComponent<MngmntGameHandler>().Ovela = ovela;

    GameObject& view = GameObject::Create("MainMenu");
    if (config.withDoors) view.AddComponent<Animator>().controller = QuickDoors();
    auto clip = std::make_shared<AudioClip>();
    clip->name = "TestClick";
    clip->samples.assign(100, 0);
    view.AddComponent<AudioSource>().clip = clip;
    auto& menu = view.AddComponent<GameView::MainMenu>();
    auto ban = std::make_shared<AudioClip>();
    ban->name = "TestBan";
    ban->samples.assign(100, 0);
    menu.banClip = ban;

    menu.OptionsBar = Hidden("OptionsBar");
    menu.VictoryMsg = Hidden("VictoryMsg");
    menu.DefeatMsg = Hidden("DefeatMsg");
    menu.BannedMsg = Hidden("BannedMsg");
    menu.UpgradeMnu = Hidden("UpgradeMnu");
    GameObject& lowBal = Hidden("LowBalMsg");
    if (config.withGuide) {
        auto& guide = lowBal.AddComponent<GameView::LowBalanceGuide>();
        guide.FreeCoinsInterval = config.freeCoinsInterval;
        guide.remainingTimeTxt = lowBal.AddComponent<Text>();
    }
    menu.LowBalMsg = lowBal;
    menu.OneClickCover = Hidden("OneClickCover");
    menu.TutorialScreen = Hidden("TutorialScreen");
    menu.RangerRegistration = Hidden("RangerRegistration");
    menu.ManagementTutorial = TwoStepTutorial("ManagementTutorial", "Tutorial1");
    menu.GameplayTutorial = TwoStepTutorial("GameplayTutorial", "GameplayTutorial");

    GameObject& gems = GameObject::Create("GemCounter");
    gems.AddComponent<Text>();
    gems.AddComponent<GameView::GemView>();
}

inline void BuildLanguageScene() { GameObject::Create("LanguageScene"); }

// Splash, language, opening and the map, then the ocean missions.
inline BuildList Build() {
    BuildList build{{"Splash", nullptr},
                    {"LanguageSelection", &BuildLanguageScene},
                    {"Opening", nullptr},
                    {"ManagmentPanel", &BuildView}};
    for (int i = 1; i <= kOceanMissions; ++i)
        build.push_back({"Ocean " + std::to_string(i), nullptr});
    return build;
}

inline GameView::MainMenu& Menu() { return *GameView::MainMenu::instance; }
inline bool Shown(const Ref<GameObject>& screen) { return screen && screen->activeSelf(); }

}  // namespace view_scene
