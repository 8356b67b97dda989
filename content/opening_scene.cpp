/*
 * Builds the opening scene: two ships on a sea seen by the main camera, and over it a canvas with
 * the statements, the video, a tap cover and a curtain. The canvas children are made from back to
 * front. The handler comes after them because it is given references to the statements and the
 * video, and the skip button and the curtain are then tied to it and its animator.
 */
#include "content/fade_curtain.h"
#include "content/intro_clip.h"
#include "content/sail_across.h"
#include "content/startup_backdrop.h"
#include "content/startup_controllers.h"
#include "content/startup_scenes.h"
#include "content/ui_kit.h"
#include "frontend/opening_handler.h"
#include "frontend/text_keys.h"
#include "frontend/trail_handler.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "platform/video.h"

#include <string>

using namespace UiKit;

namespace {

constexpr const char* kStatements[] = {TextKeys::Statement1, TextKeys::Statement2,
                                       TextKeys::Statement3};
// Long enough to read a two-line statement twice.
constexpr float kTimePerStatement = 3.5f;
constexpr Color kCurtain{0.01f, 0.04f, 0.08f, 1.0f};

void BuildSea() {
    GameObject& camera = GameObject::Create("MainCamera");
    camera.SetTag(Tags::MainCamera);
    camera.AddComponent<Camera>();
    // From 14 units up, a 28 degree tilt meets the height of zero about 14 / tan 28 = 26.3 units
    // ahead. Starting at z = -26, that puts the middle of the view almost on the origin.
    camera.transform().SetPosition({0.0f, 14.0f, -26.0f});
    camera.transform().SetEulerAngles({28.0f, 0.0f, 0.0f});
    auto& water = GameObject::Create("Sea").AddComponent<WaterSurface>();
    water.sizeX = 120.0f;
    water.sizeZ = 80.0f;
    // Two ships on their way out, far apart, each with the wake it leaves.
    for (int i = 0; i < 2; ++i) {
        // The index spreads the ships: the first starts at x -20, z 6 with speed 3, the second at
        // x 5, z 16 with speed 4.5.
        const auto f = static_cast<float>(i);
        GameObject& ship = GameObject::Create("OpeningShip" + std::to_string(i));
        ship.transform().SetPosition({-20.0f + 25.0f * f, 0.3f, 6.0f + 10.0f * f});
        ship.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        ship.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        ship.AddComponent<MeshRenderer>().mesh = PrimitiveMesh::Hull;
        auto& trail = ship.AddComponent<TrailRenderer>();
        trail.time = 2.5f;
        trail.startWidth = 1.2f;
        ship.AddComponent<TrailHandler>();
        auto& sail = ship.AddComponent<SailAcross>();
        sail.speed = 3.0f + 1.5f * f;
    }
}

}  // namespace

void BuildOpening() {
    BuildSea();
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<RectTransform>().Stretch();
    Transform& canvas = canvasObject.transform();
    BuildStartupBackdrop(canvas, false);

    std::vector<Ref<GameObject>> statements;
    int number = 0;
    for (const char* key : kStatements) {
        Text& text =
            Label("Statement" + std::to_string(++number), canvas,
                  {kCenter, {0.0f, 0.0f}, {900.0f, 200.0f}}, key, LocalizedText::TextSize::Big);
        // All statements share one rectangle in the middle of the canvas, so they start hidden or
        // their words would lie over each other.
        text.gameObject().SetActive(false);
        statements.emplace_back(text.gameObject());
    }

    // One node serves both the player, as its target screen, and the handler, so the two must be
    // given the same object.
    GameObject& video = FullNode("Video1", canvas);
    video.SetActive(false);

    // A tap anywhere (or any key, which the handler hears) goes straight to the map.
    GameObject& skip = Cover("SkipCover", canvas, Palette::Invisible);
    // The click is connected at the end of the function, since the handler it calls does not exist
    // yet.
    auto& skipButton = skip.AddComponent<Button>();
    Label("TapToSkip", skip.transform(), {kBottom, {0.0f, 16.0f}, {620.0f, 40.0f}},
          TextKeys::TapToSkip, LocalizedText::TextSize::Small);

    GameObject& curtainObject = Cover("FadeCurtain", canvas, kCurtain);
    Image& curtain = *curtainObject.GetComponent<Image>();

    // The animator, the player and the handler sit on an object of their own outside the canvas,
    // so hiding the video node does not switch them off.
    GameObject& handlerObject = GameObject::Create("OpeningHandler");
    auto& fade = handlerObject.AddComponent<Animator>();
    fade.controller = FadeController();
    auto& player = handlerObject.AddComponent<VideoPlayer>();
    player.clip = IntroClip();
    player.targetScreen = video;
    auto& handler = handlerObject.AddComponent<OpeningHandler>();
    handler.player1 = player;
    handler.video1GO = video;
    handler.Statements = statements;
    handler.timePerStatement = kTimePerStatement;
    skipButton.onClick.AddListener(&handler, &OpeningHandler::Skip);
    // The animator lives on the handler's object and the image on the curtain's, so this component
    // needs both references to join them.
    auto& curtainLogic = curtainObject.AddComponent<FadeCurtain>();
    curtainLogic.fade = fade;
    curtainLogic.curtain = curtain;
}
