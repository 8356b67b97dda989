#include "content/managment_panel_scene.h"

#include "content/doors_controller.h"
#include "content/managment_panel_parts.h"
#include "content/placeholder_clips.h"
#include "content/ui_kit.h"
#include "management/company.h"
#include "management/mngmnt_game_handler.h"
#include "management/zov.h"
#include "management_ui/main_menu.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "progress/values_initializer.h"

using namespace UiKit;

namespace {

// Enough for an ambassador or two and a first operation, not for everything at once.
constexpr int kOvelaStartingBalance = 2000;
// The rival is rich: it can open branches and claim spots from the first minutes.
constexpr int kZovStartingBalance = 20000;
// One hunted whale is worth a visible step in the rival's stock.
constexpr int kProductsPerWhale = 10;
// Each door is half of the 720p screen, so shut they cover it all.
constexpr Vector2 kDoorSize{640.0f, 720.0f};

// The view sits on the doors, which close over every screen, so it is drawn
// above all the rest. Its fields are filled in by the pieces as they are built.
GameView::MainMenu& BuildDoors(Transform& canvas) {
    GameObject& doors = FullNode("MainMenu", canvas);
    doors.AddComponent<Animator>().controller = DoorsController();
    doors.AddComponent<AudioSource>().clip = AudioClips::Get(ClipNames::Click);
    auto& menu = doors.AddComponent<GameView::MainMenu>();
    menu.banClip = AudioClips::Get(ClipNames::Ban);
    // Authored shut; the renderer slides them apart by the animator's state.
    // They never take a tap: the cover does that while they move.
    for (const auto& [side, anchor] :
         {std::pair{"DoorLeft", kLeft}, std::pair{"DoorRight", kRight}}) {
        GameObject& door = Tile(side, doors.transform(), {anchor, {}, kDoorSize}, Palette::Door);
        door.GetComponent<Image>()->raycastTarget = false;
    }
    return menu;
}

}  // namespace

void BuildManagmentPanel() {
    RegisterPlaceholderClips();
    // First, so the store is seeded before anything else starts.
    GameObject::Create("ValuesInitializer").AddComponent<ValuesInitializer>();

    GameObject& ovelaObject = GameObject::Create("Ovela");
    auto& ovela = ovelaObject.AddComponent<Company>();
    ovela.companyName = "Ovela";
    ovela.startingBankBal = kOvelaStartingBalance;

    GameObject& zovObject = GameObject::Create("ZOV");
    auto& zov = zovObject.AddComponent<ZOV>();
    zov.companyName = "ZOV";
    zov.startingBankBal = kZovStartingBalance;
    zov.ProductsPerWhale = kProductsPerWhale;

    auto& handler = GameObject::Create("MngmntGameHandler").AddComponent<MngmntGameHandler>();
    handler.Ovela = ovela;
    handler.zov = zov;

    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<RectTransform>().Stretch();
    Transform& canvas = canvasObject.transform();

    // Created first so every piece can bind its buttons to it; moved on top below.
    GameView::MainMenu& menu = BuildDoors(canvas);
    ManagmentPanel::BuildTopBar(canvas, ovela, menu);
    ManagmentPanel::BuildScoreLayer(canvas);
    ManagmentPanel::BuildOptionsBar(canvas, menu);
    ManagmentPanel::BuildUpgradeMenu(canvas, menu);
    ManagmentPanel::BuildScreens(canvas, menu);
    ManagmentPanel::BuildMessages(canvas, menu);
    ManagmentPanel::BuildLeaderboardScreen(canvas, menu);
    ManagmentPanel::BuildTutorials(canvas, menu);
    menu.transform().SetSiblingIndex(canvas.childCount() - 1);

    // Above the doors: while they move, a tap anywhere is swallowed.
    GameObject& cover = Cover("OneClickCover", canvas, Palette::Invisible);
    cover.SetActive(false);
    menu.OneClickCover = cover;
}
