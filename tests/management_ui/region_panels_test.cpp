// The region panels on the small test map: what they list for the selected
// region, how the action buttons give way to an operation's progress and come
// back, and the click sound after every action.
// clang-format off
#include <gtest/gtest.h>  // ahead of the map fixture, which builds on it
// clang-format on
#include "engine/audio/audio_recording_backend.h"
#include "engine/audio/audio_system.h"
#include "management_ui/bal_message.h"
#include "management_ui/main_buttons_view.h"
#include "management_ui/main_menu.h"
#include "management_ui/operation_progress_view.h"
#include "management_ui/stats_view.h"
#include "platform/audio.h"
#include "progress/global_functions.h"
#include "tests/management/map_fixture.h"
#include "tests/support/quiet_ledger.h"

#include <memory>
#include <string>
#include <vector>

namespace {

enum Option { kFunds = 0, kAwareness = 1, kProtest = 2 };

GameObject& Child(GameObject& parent, const char* name) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.AddComponent<RectTransform>();
    return child;
}

// Shaped as the panels expect: the name on the first child, the price two
// levels down inside the second.
GameObject& ButtonTemplate() {
    GameObject& root = GameObject::Create("ButtonTemplate");
    root.AddComponent<RectTransform>();
    root.AddComponent<Button>();
    Child(root, "Name").AddComponent<Text>();
    Child(Child(root, "Tag"), "Price").AddComponent<Text>();
    return root;
}

GameObject& StatTemplate() {
    GameObject& root = GameObject::Create("StatTemplate");
    root.AddComponent<RectTransform>();
    Child(root, "Name").AddComponent<Text>();
    Child(root, "Bar").AddComponent<Slider>().SetMaxValue(100.0f);
    return root;
}

// The test map with the view (for the click sound), the too-little-money
// message and the three panels; the progress panel starts hidden.
void BuildPanelScene() {
    map_fixture::Build();

    GameObject& view = GameObject::Create("MainMenu");
    auto click = std::make_shared<AudioClip>();
    click->name = "TestClick";
    click->samples.assign(100, 0);
    view.AddComponent<AudioSource>().clip = click;
    view.AddComponent<GameView::MainMenu>();
    GameObject::Create("BalMessage").AddComponent<BalMessage>();

    GameObject& stats = GameObject::Create("Stats");
    stats.AddComponent<RectTransform>();
    stats.AddComponent<GameView::StatsView>();
    GameObject& buttons = GameObject::Create("Buttons");
    buttons.AddComponent<RectTransform>();
    auto& buttonsView = buttons.AddComponent<GameView::MainButtonsView>();
    GameObject& progress = GameObject::Create("Progress");
    auto& progressView = progress.AddComponent<GameView::OperationProgressView>();
    progressView.operationName = Child(progress, "OperationName").AddComponent<Text>();
    progressView.slider = Child(progress, "OperationBar").AddComponent<Slider>();
    progressView.OperationButtons = buttonsView;
    buttonsView.progressView = progressView;
    progress.SetActive(false);
}

struct Entry {
    std::string name;
    std::string price;  // for buttons
    float value = 0;    // for statistics
    bool operator==(const Entry&) const = default;
};

struct RegionPanelsTest : ::testing::Test {
    void SetUp() override {
        ResetMissionLedger();
        RegisterTemplates();
    }
    // Each engine holds its own templates, a restarted one too.
    static void RegisterTemplates() {
        Resources::Register("ButtonTemplate", &ButtonTemplate);
        Resources::Register("StatTemplate", &StatTemplate);
    }
    void Load() {
        ASSERT_TRUE(engine.LoadScene("ManagmentPanel"));
        engine.Frames();
    }
    // Plays in quarter-second frames, as the map's own tests do.
    void Play(double seconds) { engine.Frames(static_cast<int>(seconds * 4.0), 0.25); }

    template <class T>
    static T& Find(const char* name) {
        return *GameObject::Find(name)->GetComponent<T>();
    }
    static Land& north() { return Find<Land>("Northland"); }
    static Land& south() { return Find<Land>("Southland"); }
    static Ocean& west() { return Find<Ocean>("West Sea"); }
    static Company& ovela() { return *MngmntGameHandler::instance->Ovela; }
    static GameView::StatsView& stats() {
        return *GameObject::Find("Stats")->GetComponent<GameView::StatsView>();
    }
    static GameView::MainButtonsView& buttons() {
        return *GameObject::Find("Buttons")->GetComponent<GameView::MainButtonsView>();
    }
    GameView::OperationProgressView& progress() { return *progressView; }
    bool ButtonsShown() { return buttonsObject->activeSelf(); }
    bool ProgressShown() { return progressView->gameObject().activeSelf(); }
    void Remember() {
        buttonsObject = buttons().gameObject();
        progressView = buttons().progressView;
    }

    // What a tap on the region does.
    static void Tap(Region& region) { region.GetComponent<Button>()->onClick.Raise(); }
    // What a tap on the action button at `index` does.
    void Click(int index) {
        Transform* entry = buttonsObject->transform().GetChild(index);
        ASSERT_NE(entry, nullptr);
        entry->gameObject().GetComponent<Button>()->onClick.Raise();
    }

    std::vector<Entry> ButtonEntries() {
        std::vector<Entry> entries;
        for (Transform* entry : buttonsObject->transform().children()) {
            entries.push_back(
                {entry->GetChild(0)->gameObject().GetComponent<Text>()->text,
                 entry->GetChild(1)->gameObject().GetComponentInChildren<Text>()->text});
        }
        return entries;
    }
    static std::vector<Entry> StatEntries() {
        std::vector<Entry> entries;
        for (Transform* entry : stats().transform().children()) {
            const GameObject& object = entry->gameObject();
            entries.push_back({object.GetComponentInChildren<Text>()->text, "",
                               object.GetComponentInChildren<Slider>()->value()});
        }
        return entries;
    }
    static std::vector<Entry> Offered(Region& region) {
        std::vector<Entry> entries;
        const auto offered = region.GetOptions();
        if (!offered) return entries;
        for (const RegionAction& action : *offered) {
            entries.push_back({action.ActionName(), std::to_string(action.Price())});
        }
        return entries;
    }
    static std::vector<Entry> Figures(Region& region) {
        std::vector<Entry> entries;
        for (const RegionStat& stat : region.GetStats()) {
            entries.push_back({stat.StatName(), "", static_cast<float>(stat.StatValue())});
        }
        return entries;
    }
    static int Clicks() {
        return Engine::Current().GetSystem<AudioSystem>()->recording()->Count(
            AudioEvent::Kind::Play, "TestClick");
    }

    TestEngine engine{{{"ManagmentPanel", &BuildPanelScene}}};
    Ref<GameObject> buttonsObject;
    Ref<GameView::OperationProgressView> progressView;
};

TEST_F(RegionPanelsTest, ATappedLandListsItsFiguresAndWhatCanBeBoughtThere) {
    Load();
    Remember();
    EXPECT_TRUE(StatEntries().empty());
    EXPECT_TRUE(ButtonEntries().empty());

    Tap(north());
    const std::vector<Entry> figures = StatEntries();
    ASSERT_EQ(figures.size(), 4u);
    EXPECT_EQ(figures, Figures(north()));
    EXPECT_EQ(figures[0].value, 30.0f);
    EXPECT_EQ(figures[2].value, 40.0f);
    EXPECT_EQ(ButtonEntries(), (std::vector<Entry>{{Offered(north())[0].name, "1000"}}));
    EXPECT_TRUE(ButtonsShown());
    EXPECT_FALSE(ProgressShown());

    // Hiring changes the offer at once: the land raises the refresh itself.
    Click(0);
    EXPECT_EQ(ovela().bankBalance(), map_fixture::ovelaStart - 1000);
    EXPECT_EQ(ButtonEntries(), Offered(north()));
    EXPECT_EQ(ButtonEntries().size(), 3u);
    EXPECT_EQ(StatEntries().size(), 4u) << "rebuilt, not appended";
}

TEST_F(RegionPanelsTest, MovingToAnotherRegionNeverShowsThePreviousEntries) {
    Load();
    Remember();
    Tap(north());
    const Ref<GameObject> oldStat = stats().transform().GetChild(0)->gameObject();
    const Ref<GameObject> oldButton = buttonsObject->transform().GetChild(0)->gameObject();

    Tap(west());
    // Within the same frame: the old entries are already out of both panels.
    EXPECT_EQ(StatEntries(), Figures(west()));
    EXPECT_EQ(StatEntries().size(), 1u);
    EXPECT_EQ(ButtonEntries(), (std::vector<Entry>{{Offered(west())[0].name, "900"}}));
    EXPECT_FALSE(oldStat->activeSelf());
    engine.Frames();
    EXPECT_FALSE(oldStat);
    EXPECT_FALSE(oldButton);
    EXPECT_EQ(StatEntries().size(), 1u);
}

TEST_F(RegionPanelsTest, TappingTheSelectedRegionAgainEmptiesBothListsAndHidesTheProgress) {
    GlobalFunctions::EstablishOvela(0);
    Load();
    Remember();
    Tap(north());
    Click(kAwareness);
    ASSERT_TRUE(ProgressShown());
    EXPECT_FALSE(ButtonsShown());
    engine.Frames();  // the progress panel's first frame

    Tap(north());
    EXPECT_TRUE(StatEntries().empty());
    EXPECT_TRUE(ButtonEntries().empty());
    EXPECT_FALSE(ProgressShown());
    engine.Frames();
    EXPECT_TRUE(StatEntries().empty());
    EXPECT_FALSE(ProgressShown());
}

TEST_F(RegionPanelsTest, ARunningOperationShowsHowFarItHasGone) {
    GlobalFunctions::EstablishOvela(0);
    Load();
    Remember();
    Tap(north());
    Click(kAwareness);  // 120 s
    ASSERT_TRUE(ProgressShown());
    EXPECT_EQ(progress().operationName->text, north().currOperation.name);
    EXPECT_FALSE(north().currOperation.name.empty());
    EXPECT_EQ(progress().slider->maxValue(), 120.0f);
    EXPECT_EQ(progress().slider->value(), 0.0f);

    Play(30);
    // The bar is drawn before the operation counts its frame: one frame behind at most.
    EXPECT_NEAR(progress().slider->value(), 120.0f - north().remainingSeconds, 0.25f);
    EXPECT_NEAR(progress().slider->value(), 30.0f, 0.5f);

    // Leaving and coming back shows the same progress at once, not from 0.
    Tap(south());
    EXPECT_FALSE(ProgressShown());
    Tap(north());
    EXPECT_TRUE(ProgressShown());
    EXPECT_FALSE(ButtonsShown());
    EXPECT_NEAR(progress().slider->value(), 30.0f, 0.5f);
}

TEST_F(RegionPanelsTest, AnOperationResumedAfterARestartShowsItsTrueProgress) {
    GlobalFunctions::EstablishOvela(0);
    GlobalFunctions::SetLastOperation("Protest", 0);  // 90 s, started now
    engine.Restart(50.0);
    RegisterTemplates();
    Load();
    Remember();
    Tap(north());
    ASSERT_TRUE(ProgressShown());
    EXPECT_EQ(progress().slider->maxValue(), 90.0f);
    EXPECT_FLOAT_EQ(progress().slider->value(), 90.0f - north().remainingSeconds);
    // The land rounds the time left down to whole seconds.
    EXPECT_NEAR(progress().slider->value(), 50.0f, 1.1f);
    EXPECT_TRUE(ButtonEntries().empty());
}

TEST_F(RegionPanelsTest, TheButtonsComeBackOnlyBelowZeroOrAtOnceOnCancel) {
    GlobalFunctions::EstablishOvela(0);
    Load();
    Remember();
    Tap(north());

    // Run to its end: the buttons come back in the frame after the remaining
    // time has gone below 0, rebuilt with the full offer.
    Click(kFunds);  // 60 s
    ASSERT_TRUE(ProgressShown());
    int frames = 0;
    while (north().remainingSeconds >= 0.0f && frames < 4000) {
        EXPECT_TRUE(ProgressShown()) << "at " << north().remainingSeconds << " s";
        engine.Frames();
        ++frames;
    }
    ASSERT_LT(north().remainingSeconds, 0.0f);
    engine.Frames();
    EXPECT_FALSE(ProgressShown());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(ButtonEntries(), Offered(north()));

    // Exactly 0, as a cancel leaves it, is not the end of an operation...
    Click(kAwareness);
    engine.Frames();
    const int balance = ovela().bankBalance();
    north().CancelOperations();
    ASSERT_EQ(north().remainingSeconds, 0.0f);
    engine.Frames(3);
    EXPECT_TRUE(ProgressShown());
    EXPECT_FALSE(ButtonsShown());

    // ...so the panel's own cancel switches back, in the same call.
    progress().CancelOperation();
    EXPECT_FALSE(ProgressShown());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(ButtonEntries(), Offered(north()));
    EXPECT_EQ(ovela().bankBalance(), balance) << "no refund";
    EXPECT_EQ(GlobalFunctions::GetLastOperation(0), "");
}

TEST_F(RegionPanelsTest, AnOceanWithNothingToOfferShowsAnEmptyPanelAndNoProgress) {
    GlobalFunctions::EstablishOvela(0);
    GlobalFunctions::EstablishOvela(2);  // a ship in West Sea, where no hunt runs
    Load();
    Remember();
    Tap(north());
    Click(kAwareness);
    ASSERT_TRUE(ProgressShown());

    Tap(west());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(ButtonEntries().empty());
    EXPECT_FALSE(ProgressShown());
    EXPECT_EQ(StatEntries(), Figures(west()));
    engine.Frames(2);
    EXPECT_FALSE(ProgressShown());
}

TEST_F(RegionPanelsTest, AClickRunsItsActionFirstAndThenTheClickSound) {
    Load();
    Remember();
    int clicksSeenByAction = -1;
    buttons().ShowButtons(std::vector<RegionAction>{
        RegionAction("Probe", 7, [&clicksSeenByAction] { clicksSeenByAction = Clicks(); })});
    ASSERT_EQ(ButtonEntries(), (std::vector<Entry>{{"Probe", "7"}}));
    const int before = Clicks();
    Click(0);
    EXPECT_EQ(clicksSeenByAction, before);
    EXPECT_EQ(Clicks(), before + 1);
}

TEST_F(RegionPanelsTest, AnActionRefusedForLackOfMoneyStillClicks) {
    Load();
    Remember();
    ovela().TakeLoss(static_cast<std::uint32_t>(ovela().bankBalance() - 999));
    Tap(north());  // an ambassador costs 1000
    const int before = Clicks();
    Click(0);
    EXPECT_EQ(ovela().bankBalance(), 999);
    EXPECT_TRUE(BalMessage::instance->gameObject().activeSelf());
    EXPECT_EQ(Clicks(), before + 1);
    EXPECT_EQ(ButtonEntries().size(), 1u) << "still offering the ambassador";
}

}  // namespace
