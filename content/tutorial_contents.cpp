// The tutorials the management map holds: the map's own ("Tutorial1"), the
// walk through a first ambassador and operation ("Tutorial2"), and the mission
// controls', which the map replays on request; and the handler that starts
// the first two by themselves.
#include "content/gameplay_tutorial_steps.h"
#include "content/managment_panel_parts.h"
#include "content/ui_kit.h"
#include "frontend/text_keys.h"
#include "frontend/tutorial.h"
#include "frontend/tutorial_handler.h"
#include "frontend/tutorial_step.h"
#include "frontend/tutorial_step_btn_assigner.h"
#include "management/land.h"
#include "management_ui/opposite_placement.h"
#include "management_ui/tutorial_guide.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "progress/store_keys.h"

#include <iterator>
#include <span>
#include <string>
#include <string_view>

using namespace UiKit;

namespace ManagmentPanel {

namespace {

// The map's tutorial walks a new player through an opening that works: the
// goal, an ambassador in the cheapest land, free funds, a ship where the
// rival hunts, and the call to sea when it next does.
constexpr const char* kManagementSteps[] = {
    TextKeys::Tut1Goal,      TextKeys::Tut1Select, TextKeys::Tut1Ambassador,
    TextKeys::Tut1Operation, TextKeys::Tut1Ship,   TextKeys::Tut1Protect,
};

// The second tutorial shows the road to a first ban in Oceania, the land the
// first one starts in.
constexpr const char* kTutorialLandObject = "Oceania";
// Its index among the map's regions (lands first, in their table's order).
constexpr int kTutorialLandIndex = 7;

// A step that waits for a real button rather than its own: the button at
// child `index` of the object named `parent`. Only buttons a player can always
// use are pointed at (a land on the map); a step about an action that needs
// money or an ambassador only talks about it, since either may be missing.
struct PointedStep {
    const char* text;
    const char* parent;  // nullptr: the step has its own OK button
    int index;
    const char* about;  // what the step talks about, which its box keeps clear of
};
constexpr PointedStep kAmbassadorSteps[] = {
    {TextKeys::Tut2Intro, nullptr, 0, kTutorialLandObject},
    {TextKeys::Tut2Select, "Map", kTutorialLandIndex, kTutorialLandObject},
    {TextKeys::Tut2Campaign, nullptr, 0, kTutorialLandObject},
    {TextKeys::Tut2Money, nullptr, 0, kTutorialLandObject},
    {TextKeys::Tut2Done, nullptr, 0, kTutorialLandObject},
};

// What each step of the map's tutorial points at, and the action it waits for.
using Awaits = GameView::TutorialGuide::Awaits;
struct Cue {
    const char* target;
    Awaits awaits;
};
constexpr Cue kCues[] = {
    {"RivalMeter", Awaits::Nothing},             // the goal: drive the rival out
    {"Oceania", Awaits::LandSelected},           // tap the cheapest land
    {"ActionsPanel", Awaits::AmbassadorHired},   // hire an ambassador
    {"ActionsPanel", Awaits::OperationStarted},  // raise funds
    {"NorthAtlantic", Awaits::ShipBought},       // a ship where the rival hunts first
    {"NorthAtlantic", Awaits::Nothing},          // and sail out at its next hunt
};
static_assert(std::size(kCues) == std::size(kManagementSteps));

// Boxes keep to the map, at the edge away from what their step frames (see
// OppositePlacement), never over the panels beside it.
constexpr Vector2 kStepSize{860.0f, 180.0f};
constexpr Placement kStepAt{kBottomLeft, {18.0f, 24.0f}, kStepSize};
constexpr Vector2 kPointedStepSize{560.0f, 150.0f};

RectTransform* RectNamed(Transform& canvas, const char* name) {
    Transform* found = name ? FindBelow(canvas, name) : nullptr;
    return found ? found->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Keeps `step` on the map, away from `about`, and lets its text follow the
// box's width.
void PlaceOpposite(GameObject& step, Text& text, Transform& canvas, const char* about,
                   Vector2 size) {
    auto& placement = step.AddComponent<GameView::OppositePlacement>();
    if (RectTransform* map = RectNamed(canvas, "Map")) placement.within = *map;
    if (RectTransform* target = RectNamed(canvas, about)) placement.target = *target;
    placement.width = size.x;
    placement.height = size.y;
    if (auto* rect = text.GetComponent<RectTransform>()) {
        rect->anchorMin = {0.0f, 1.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->sizeDelta.x = -32.0f;
    }
}

// `about`, when given, names what each step talks about, one per step.
Tutorial& BuildTutorial(const char* name, const char* tutorialName,
                        std::span<const char* const> texts, Transform& canvas,
                        GameView::MainMenu& menu, std::span<const Cue> about = {}) {
    // The tutorial's root draws nothing: only its current step covers the map.
    GameObject& root = FullNode(name, canvas);
    auto& tutorial = root.AddComponent<Tutorial>();
    tutorial.tutorialName = tutorialName;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string id = std::string(name) + "Step" + std::to_string(i + 1);
        GameObject& step = Panel(id, root.transform(), kStepAt, Palette::Panel);
        Text& text = Label(id + "Text", step.transform(),
                           {kTop, {0.0f, -16.0f}, {kStepSize.x - 40.0f, 96.0f}}, texts[i]);
        PlaceOpposite(step, text, canvas, about.empty() ? nullptr : about[i].target, kStepSize);
        const bool last = i + 1 == texts.size();
        Button& ok = MakeButton(
            id + "Ok", step.transform(), {kBottomRight, {-20.0f, 16.0f}, {180.0f, kButtonHeight}},
            last ? TextKeys::Done : TextKeys::Next, last ? Palette::Gain : Palette::Teal);
        ok.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
        auto& stepLogic = step.AddComponent<TutorialStep>();
        stepLogic.okBtn = ok;
        tutorial.steps.push_back(stepLogic);
        step.SetActive(false);
    }
    return tutorial;
}

Tutorial& BuildAmbassadorTutorial(Transform& canvas, GameView::MainMenu& menu) {
    GameObject& root = FullNode("AmbassadorTutorial", canvas);
    auto& tutorial = root.AddComponent<Tutorial>();
    tutorial.tutorialName = StoreKeys::AmbassadorTutorialDone;
    int number = 0;
    for (const PointedStep& entry : kAmbassadorSteps) {
        const std::string id = "AmbassadorTutorialStep" + std::to_string(++number);
        const bool pointed = entry.parent != nullptr;
        const Placement at =
            pointed ? Placement{kTopLeft, {24.0f, -96.0f}, kPointedStepSize} : kStepAt;
        GameObject& step = Panel(id, root.transform(), at, Palette::Panel);
        // A pointed step must let the taps through to the map around it.
        // (The panel's colour is its first child.)
        if (auto* backdrop = step.GetComponentInChildren<Image>(true)) {
            backdrop->raycastTarget = !pointed;
        }
        Text& text = Label(
            id + "Text", step.transform(),
            {kTop, {0.0f, -12.0f}, {at.size.x - 32.0f, at.size.y - (pointed ? 24.0f : 84.0f)}},
            entry.text);
        PlaceOpposite(step, text, canvas, entry.about, at.size);
        auto& stepLogic = step.AddComponent<TutorialStep>();
        if (pointed) {
            auto& assigner = step.AddComponent<TutorialStepBtnAssigner>();
            assigner.index = entry.index;
            if (GameObject* parent = GameObject::Find(entry.parent)) {
                assigner.BtnParent = parent->transform();
            }
        } else {
            const bool last = number == static_cast<int>(std::size(kAmbassadorSteps));
            Button& ok = MakeButton(id + "Ok", step.transform(),
                                    {kBottomRight, {-20.0f, 16.0f}, {180.0f, kButtonHeight}},
                                    last ? TextKeys::Done : TextKeys::Next,
                                    last ? Palette::Gain : Palette::Teal);
            ok.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
            stepLogic.okBtn = ok;
        }
        tutorial.steps.push_back(stepLogic);
        step.SetActive(false);
    }
    return tutorial;
}

// A bright frame kept over `targetName`'s rectangle: four thin edges, so
// what it frames stays in view and takes its taps.
GameObject& Highlight(Transform& tutorialRoot, Transform& canvas, const char* targetName) {
    constexpr float kEdge = 4.0f;
    constexpr Color kHighlight{1.0f, 0.85f, 0.2f, 1.0f};  // warm yellow, apart from every region
    GameObject& frame = Node(std::string("Highlight") + targetName, tutorialRoot, {});
    auto& keeper = frame.AddComponent<GameView::HighlightFrame>();
    if (Transform* target = FindBelow(canvas, targetName)) {
        if (auto* rect = target->gameObject().GetComponent<RectTransform>()) keeper.target = *rect;
    }
    const struct {
        const char* name;
        Vector2 anchorMin, anchorMax, size;
    } edges[] = {
        {"Top", {0, 1}, {1, 1}, {0, kEdge}},
        {"Bottom", {0, 0}, {1, 0}, {0, kEdge}},
        {"Left", {0, 0}, {0, 1}, {kEdge, 0}},
        {"Right", {1, 0}, {1, 1}, {kEdge, 0}},
    };
    for (const auto& edge : edges) {
        GameObject& line = Tile(frame.name() + edge.name, frame.transform(), {}, kHighlight);
        line.GetComponent<Image>()->raycastTarget = false;
        auto& rect = *line.GetComponent<RectTransform>();
        rect.anchorMin = edge.anchorMin;
        rect.anchorMax = edge.anchorMax;
        rect.pivot = {(edge.anchorMin.x + edge.anchorMax.x) * 0.5f,
                      (edge.anchorMin.y + edge.anchorMax.y) * 0.5f};
        rect.sizeDelta = edge.size;
        rect.anchoredPosition = {};
    }
    frame.SetActive(false);
    return frame;
}

void GuideManagementTutorial(Tutorial& tutorial, Transform& canvas) {
    auto& guide = tutorial.gameObject().AddComponent<GameView::TutorialGuide>();
    guide.tutorial = tutorial;
    for (const Cue& cue : kCues) {
        guide.cues.push_back({Highlight(tutorial.transform(), canvas, cue.target), cue.awaits});
    }
}

}  // namespace

void BuildTutorials(Transform& canvas, GameView::MainMenu& menu) {
    Tutorial& management = BuildTutorial("ManagementTutorial", StoreKeys::ManagementTutorialDone,
                                         kManagementSteps, canvas, menu, kCues);
    GuideManagementTutorial(management, canvas);
    menu.ManagementTutorial = management;
    menu.ManagementTutorial2 = BuildAmbassadorTutorial(canvas, menu);
    // Named like the mission's own copy, so watching it here also counts there.
    menu.GameplayTutorial = BuildTutorial("GameplayTutorial", StoreKeys::GameplayTutorialDone,
                                          kGameplayTutorialSteps, canvas, menu);
}

void BuildTutorialHandler(GameView::MainMenu& menu) {
    auto& handler = GameObject::Create("TutorialHandler").AddComponent<TutorialHandler>();
    handler.tutorials = {menu.ManagementTutorial, menu.ManagementTutorial2};
    if (GameObject* land = GameObject::Find(kTutorialLandObject)) {
        handler.tutorialLand = land->GetComponent<Land>();
    }
}

}  // namespace ManagmentPanel
