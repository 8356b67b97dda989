#include "content/managment_panel_scene.h"

#include "content/door_panels.h"
#include "content/doors_controller.h"
#include "content/managment_panel_map.h"
#include "content/managment_panel_parts.h"
#include "content/sprite_art.h"
#include "content/synth_clips.h"
#include "content/ui_kit.h"
#include "management/company.h"
#include "management/mngmnt_game_handler.h"
#include "management/zov.h"
#include "management_ui/dialog_keys.h"
#include "management_ui/main_menu.h"
#include "management_ui/settings_screen.h"
#include "management_ui/spend_sound.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "progress/store_keys.h"
#include "progress/values_initializer.h"

#include <string_view>

using namespace UiKit;

namespace {

// Enough for an ambassador or two and a first operation, not for everything at once.
constexpr int kOvelaStartingBalance = 2000;

// The rival, tuned with the map's values (managment_panel_map.cpp). It wins at
// GlobalVals::ZOVWinBankBalance (80000); left alone it gets there in about three
// hours: 20000, less 13250 for all its branches and whaling spots, plus 1080
// a month from eight supplied branches, a month every 150 s.
// Rich enough to open a branch and claim the first ocean in the first frame
// (every land costs under a third of it) and to buy the rest within half an hour.
constexpr int kZovStartingBalance = 20000;
// A hunt adds 10 whales' worth per open spot (200 a spot) and 20 per whale
// caught, so even one ocean keeps 250 consumers a month supplied.
constexpr int kProductsPerWhale = 20;
// A branch every 3 minutes: the first at once, all eight in about 21 minutes.
constexpr float kNewBranchInterval = 180.0f;
// A new whaling spot every 5 minutes while the rival can pay a third of its balance for it.
constexpr float kNewSpotInterval = 300.0f;
// A hunt every 2 minutes, taking 1 or 2 whales: some 120 of the oceans' 205 whales are
// gone after three hours.
constexpr float kFishingInterval = 120.0f;
// Marketing moves at most one undecided person a branch, and only where half are
// undecided: every 10 minutes is a nudge, not a flood of floating texts.
constexpr float kMarketingInterval = 600.0f;
// A month every 2.5 minutes: about 68 months of 1080 take the rival from its low
// point to 80000, some three hours.
constexpr float kMonthInterval = 150.0f;

// The view sits on the doors, which close over every screen, so it is drawn
// above all the rest. Its fields are filled in by the pieces as they are built.
GameView::MainMenu& BuildDoors(Transform& canvas) {
    GameObject& doors = FullNode("MainMenu", canvas);
    auto& animator = doors.AddComponent<Animator>();
    animator.controller = DoorsController();
    animator.unscaledTime = true;  // the options can pause the map, and must still open screens
    doors.AddComponent<AudioSource>().clip = AudioClips::Get(ClipNames::Click);
    auto& menu = doors.AddComponent<GameView::MainMenu>();
    menu.banClip = AudioClips::Get(ClipNames::Ban);
    // Authored shut; DoorPanels slides them apart by the animator's state.
    // They never take a tap: the cover does that while they move.
    auto& panels = doors.AddComponent<DoorPanels>();
    panels.doors = *doors.GetComponent<Animator>();
    panels.partedGap = ManagmentPanel::kScreenPanel.x + 2.0f * ManagmentPanel::kDoorMargin;
    // Each door is half of the screen, whatever its shape, so shut they cover it all.
    for (const auto& [side, left] : {std::pair{"DoorLeft", true}, std::pair{"DoorRight", false}}) {
        GameObject& door = Tile(side, doors.transform(), {}, Palette::Door);
        door.GetComponent<Image>()->raycastTarget = false;
        auto& rect = *door.GetComponent<RectTransform>();
        rect.anchorMin = {left ? 0.0f : 0.5f, 0.0f};
        rect.anchorMax = {left ? 0.5f : 1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        rect.anchoredPosition = {0.0f, 0.0f};
        (left ? panels.left : panels.right) = rect;
    }
    return menu;
}

// Esc and Enter on the map's dialogs, topmost first; wired once every piece
// is built, as a scene file's references would be.
void BuildDialogKeys(Transform& canvas, GameView::MainMenu& menu) {
    struct Row {
        const char* dialog;
        const char* confirm;  // nullptr: Enter does nothing there
        const char* close;    // nullptr: Esc leaves it up
    };
    constexpr Row kRows[] = {
        {"CancelQuestion", "ConfirmCancelBtn", "KeepRunningBtn"},
        {"RestartConfirm", "ConfirmRestartBtn", "CancelRestartBtn"},
        {"GemMessage", "CloseGemMessageBtn", "CloseGemMessageBtn"},
        {"BalMessage", "CloseBalMessageBtn", "CloseBalMessageBtn"},
        {"FBMsg", "CloseFBMsgBtn", "CloseFBMsgBtn"},
        {"LeaderboardPanel", "CloseLeaderboardBtn", "CloseLeaderboardBtn"},
        {"SettingsPanel", "CloseSettingsBtn", "CloseSettingsBtn"},
        // A game that is over has nothing to go back to: only its restart.
        {"VictoryMsg", "VictoryRestartBtn", nullptr},
        {"DefeatMsg", "DefeatRestartBtn", nullptr},
        {"BannedMsg", "BannedOkBtn", "BannedOkBtn"},
        {"LowBalMsg", "CloseLowBalBtn", "CloseLowBalBtn"},
        {"RangerRegistration", "SignUpBtn", "LaterBtn"},
        {"UpgradeMnu", "CloseUpgradesBtn", "CloseUpgradesBtn"},
        {"TutorialScreen", nullptr, "CloseTutorialsBtn"},
    };
    auto& keys = menu.gameObject().AddComponent<GameView::DialogKeys>();
    const auto button = [&canvas](const char* name) -> Ref<Button> {
        Transform* found = name ? FindBelow(canvas, name) : nullptr;
        Button* pressed = found ? found->gameObject().GetComponent<Button>() : nullptr;
        return pressed ? Ref<Button>(*pressed) : Ref<Button>();
    };
    for (const Row& row : kRows) {
        Transform* dialog = FindBelow(canvas, row.dialog);
        if (!dialog) continue;
        keys.dialogs.push_back({dialog->gameObject(), button(row.confirm), button(row.close)});
    }
}

}  // namespace

void BuildManagmentPanel() {
    RegisterSynthClips();
    RegisterSpriteArt();
    // First, so the store is seeded before anything else starts.
    GameObject::Create("ValuesInitializer").AddComponent<ValuesInitializer>();

    // Calm music under the map for as long as the screen is up.
    auto& music = GameObject::Create("Music").AddComponent<AudioSource>();
    music.clip = AudioClips::Get(ClipNames::MapMusic);
    music.loop = true;
    music.playOnAwake = true;
    GameObject& till = GameObject::Create("Till");
    till.AddComponent<AudioSource>().clip = AudioClips::Get(ClipNames::Spend);
    till.AddComponent<SpendSound>();

    GameObject& ovelaObject = GameObject::Create("Ovela");
    auto& ovela = ovelaObject.AddComponent<Company>();
    ovela.companyName = StoreKeys::Ovela;
    ovela.startingBankBal = kOvelaStartingBalance;

    GameObject& zovObject = GameObject::Create("ZOV");
    auto& zov = zovObject.AddComponent<ZOV>();
    zov.companyName = StoreKeys::ZOV;
    zov.startingBankBal = kZovStartingBalance;
    zov.ProductsPerWhale = kProductsPerWhale;
    zov.newBranchCreation.Interval = kNewBranchInterval;
    zov.newWhlingSpot.Interval = kNewSpotInterval;
    zov.fishing.Interval = kFishingInterval;
    zov.marketing.Interval = kMarketingInterval;
    zov.monthTick.Interval = kMonthInterval;

    auto& handler = GameObject::Create("MngmntGameHandler").AddComponent<MngmntGameHandler>();
    handler.Ovela = ovela;
    handler.zov = zov;

    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<RectTransform>().Stretch();
    Transform& canvas = canvasObject.transform();

    // Created first so every piece can bind its buttons to it; moved on top below.
    GameView::MainMenu& menu = BuildDoors(canvas);
    // The board first: the top bar, floating texts and every screen draw over it.
    ManagmentPanel::BuildMap(canvas);
    ManagmentPanel::BuildRegionPanels(canvas, menu);
    RectTransform& moneyCounter = ManagmentPanel::BuildTopBar(canvas, ovela, zov, menu);
    ManagmentPanel::BuildScoreLayer(canvas);
    Button& settingsButton = ManagmentPanel::BuildOptionsBar(canvas, menu);
    // Under every screen and message: a screen the player opens, or news that
    // arrives, shows whole above a tutorial step, which waits beneath the veil.
    ManagmentPanel::BuildTutorials(canvas, menu);
    ManagmentPanel::BuildUpgradeMenu(canvas, menu);
    ManagmentPanel::BuildScreens(canvas, menu, moneyCounter);
    ManagmentPanel::BuildMessages(canvas, menu);
    ManagmentPanel::BuildLeaderboardScreen(canvas, menu);
    SettingsScreen& settings = ManagmentPanel::BuildSettingsScreen(canvas, menu);
    settingsButton.onClick.AddListener(&settings, &SettingsScreen::Show);
    menu.transform().SetSiblingIndex(canvas.childCount() - 1);

    BuildDialogKeys(canvas, menu);
    ManagmentPanel::BuildTutorialHandler(menu);

    // Above the doors: while they move, a tap anywhere is swallowed.
    GameObject& cover = Cover("OneClickCover", canvas, Palette::Invisible);
    cover.SetActive(false);
    menu.OneClickCover = cover;
}
