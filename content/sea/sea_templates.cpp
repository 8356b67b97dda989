#include "content/sea/sea_templates.h"

#include "content/synth_clips.h"
#include "content/ui_kit.h"
#include "hud/bird.h"
#include "hud/bird_manager.h"
#include "hud/cam_activators.h"
#include "hud/camera_toggle.h"
#include "hud/floor_mouse_pos.h"
#include "hud/follow_cam.h"
#include "hud/observer_cam.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/ui.h"

#include <cmath>
#include <numbers>

namespace {

// The game view looks down this steeply: the sticks' world axes read as the
// screen's, and ships far ahead still show their sides.
constexpr float kGameCamPitch = 50.0f;
// Metres from the ship to the game camera: at a 60 degree field some 35 m of sea
// show above and below the ship, beyond the guns' reach.
constexpr float kGameCamDistance = 62.0f;
// The observer looks flatter and from farther, to show the islands and the sky.
constexpr float kObserverPitch = 28.0f;
constexpr float kObserverDistance = 85.0f;
// Degrees a second at full "CamH": a full turn in twelve seconds, slow enough to follow.
constexpr float kObserverTurnSpeed = 30.0f;
// Seconds for the rigs to close most of a gap to the ship: steady, never seasick.
constexpr float kCamSmoothTime = 0.35f;
// Metres: past the farthest sea point either camera can see.
constexpr float kPointerRayLength = 1000.0f;
// The sea is drawn a little beyond the playable square so its edge never shows.
constexpr float kSeaDrawMargin = 1.6f;

// Gulls: a flock of 3 to 6, a metre or two apart, high over the masts.
constexpr int kMinBirds = 3;
constexpr int kMaxBirds = 7;
constexpr float kBirdMinSpacing = 1.5f;
constexpr float kBirdMaxSpacing = 3.5f;
constexpr int kBirdMinHeight = 14;
constexpr int kBirdMaxHeight = 22;
// A flock every half minute or so: ambience, not traffic.
constexpr float kBirdDelay = 25.0f;
constexpr float kBirdSpeed = 9.0f;              // a gull's easy glide, metres per second
constexpr float kBirdMaxFlightSeconds = 45.0f;  // past any crossing at that speed
constexpr float kGullSpatialBlend = 0.7f;       // placed, yet heard from anywhere near
constexpr float kGullSoundDistance = 160.0f;

constexpr Color kSand{0.86f, 0.78f, 0.55f, 1.0f};
constexpr Color kGrass{0.32f, 0.58f, 0.30f, 1.0f};
constexpr Color kGullWhite{0.95f, 0.95f, 0.93f, 1.0f};
constexpr Color kGullWing{0.62f, 0.65f, 0.70f, 1.0f};
constexpr Color kSunColor{1.0f, 0.96f, 0.88f, 1.0f};  // a warm midday sun
constexpr Color kSeaAmbient{0.30f, 0.36f, 0.44f, 1.0f};

GameObject& Child(const char* name, GameObject& parent) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

void Shape(GameObject& object, PrimitiveMesh mesh, Color color) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
}

// A camera `distance` metres behind and above its rig's origin, looking at it
// `pitch` degrees down.
void RigCamera(GameObject& rig, const char* name, float pitch, float distance) {
    GameObject& eye = Child(name, rig);
    eye.SetTag(Tags::MainCamera);
    const float radians = pitch * std::numbers::pi_v<float> / 180.0f;
    eye.transform().SetLocalPosition(
        {0.0f, distance * std::sin(radians), -distance * std::cos(radians)});
    eye.transform().SetLocalRotation(Quaternion::Euler(pitch, 0.0f, 0.0f));
    auto& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.farClipPlane = 900.0f;
}

int NamedLayer(const char* name, int index) {
    const int existing = LayerMask::NameToLayer(name);
    if (existing >= 0) return existing;
    LayerMask::SetLayerName(index, name);
    return index;
}

}  // namespace

namespace SeaPieces {

void SetUpLayers() {
    const int birds = NamedLayer(Layers::Birds, SeaLayers::Birds);
    NamedLayer(Layers::Whales, SeaLayers::Whales);
    const int water = LayerMask::NameToLayer(Layers::Water);
    for (int layer = 0; layer < 32; ++layer) {
        if (layer != water) Physics::IgnoreLayerCollision(water, layer);
        if (layer != birds) Physics::IgnoreLayerCollision(birds, layer);
    }
}

void Sea(float size) {
    GameObject& sea = GameObject::Create("Sea");
    sea.SetLayer(LayerMask::NameToLayer(Layers::Water));
    auto& surface = sea.AddComponent<WaterSurface>();
    surface.sizeX = size * kSeaDrawMargin;
    surface.sizeZ = size * kSeaDrawMargin;
    surface.cellsX = 128;  // 5 m cells: under half the 14 m swell
    surface.cellsZ = 128;
    // Flat and solid, its top face the sea at rest: the pointer's ray stops on
    // it, and the navigation mesh takes it as the water ships sail on.
    auto& floor = sea.AddComponent<BoxCollider>();
    floor.SetSize({size, 1.0f, size});
    floor.SetCenter({0.0f, -0.5f, 0.0f});
    sea.AddComponent<NavMeshSource>().walkable = true;
}

void Island(const IslandLayout& island, int index) {
    GameObject& root = GameObject::Create("Island " + std::to_string(index + 1));
    root.transform().SetPosition(island.centre);
    root.AddComponent<NavMeshSource>().walkable = false;
    // A low dome of sand with a green crown, flat-shaded like everything at sea.
    GameObject& beach = Child("Beach", root);
    beach.transform().SetLocalScale({island.radius * 2.0f, island.height, island.radius * 2.0f});
    Shape(beach, PrimitiveMesh::Sphere, kSand);
    GameObject& crown = Child("Crown", root);
    crown.transform().SetLocalPosition({0.0f, island.height * 0.25f, 0.0f});
    crown.transform().SetLocalScale(
        {island.radius * 1.3f, island.height * 0.9f, island.radius * 1.3f});
    Shape(crown, PrimitiveMesh::Sphere, kGrass);
    // The shore as ships meet it: a round wall at the waterline.
    auto& shore = Child("Shore", root).AddComponent<CapsuleCollider>();
    shore.SetRadius(island.radius);
    shore.SetHeight(island.height * 2.0f);
}

void Sun() {
    GameObject& sun = GameObject::Create("Sun");
    // High in the south-west, so hulls seen from the south have a lit side.
    sun.transform().SetRotation(Quaternion::Euler(55.0f, 35.0f, 0.0f));
    auto& light = sun.AddComponent<Light>();
    light.color = kSunColor;
    light.intensity = 1.0f;
    light.ambient = kSeaAmbient;
}

void Cameras(Vector3 start) {
    GameObject& game = GameObject::Create("GameCamRig");
    game.transform().SetPosition({start.x, 0.0f, start.z});
    game.AddComponent<FollowCam>().smoothTime = kCamSmoothTime;
    game.AddComponent<GameCamActivator>();
    RigCamera(game, "GameCamera", kGameCamPitch, kGameCamDistance);

    GameObject& observer = GameObject::Create("ObserverRig");
    observer.transform().SetPosition({start.x, 0.0f, start.z});
    observer.AddComponent<FollowCam>().smoothTime = kCamSmoothTime;
    observer.AddComponent<ObserverCam>().rotationSpeed = kObserverTurnSpeed;
    RigCamera(observer, "ObserverCamera", kObserverPitch, kObserverDistance);

    GameObject::Create("FloorMousePos").AddComponent<FloorMousePos>().camRayLength =
        kPointerRayLength;
}

Transform& ViewControls() {
    using namespace UiKit;
    GameObject& canvasObject = GameObject::Create("HudCanvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<RectTransform>().Stretch();
    // Top right, clear of the thumbs' sticks and buttons at the bottom.
    GameObject& button = Tile("CameraButton", canvasObject.transform(),
                              {kTopRight, {-20.0f, -20.0f}, {64.0f, 64.0f}}, Palette::Teal);
    button.GetComponent<Image>()->cornerRadius = 32.0f;
    button.AddComponent<Button>();
    TapSound(button, ClipNames::SeaButton);
    button.AddComponent<CameraToggle>();
    // A camera's body and lens, so the button says what it does in any language.
    Tile("Body", button.transform(), {kCenter, {0.0f, -2.0f}, {34.0f, 22.0f}}, Palette::Panel)
        .GetComponent<Image>()
        ->raycastTarget = false;
    auto& lens = *Tile("Lens", button.transform(), {kCenter, {0.0f, -2.0f}, {12.0f, 12.0f}},
                       Palette::TextLight)
                      .GetComponent<Image>();
    lens.cornerRadius = 6.0f;
    lens.raycastTarget = false;
    return canvasObject.transform();
}

void Birds(Vector3 centre, float radius) {
    GameObject& region = GameObject::Create("Birds");
    region.transform().SetPosition(centre);
    region.SetLayer(LayerMask::NameToLayer(Layers::Birds));
    auto& sphere = region.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetTrigger(true);
    auto& manager = region.AddComponent<BirdManager>();
    manager.BirdTemplate = Resources::Load("Gull");
    manager.minBirds = kMinBirds;
    manager.maxBirds = kMaxBirds;
    manager.minDistance = kBirdMinSpacing;
    manager.maxDistance = kBirdMaxSpacing;
    manager.minHieght = kBirdMinHeight;
    manager.maxHeight = kBirdMaxHeight;
    manager.startDelay = kBirdDelay;
    manager.birdLayer = LayerMask::NameToLayer(Layers::Birds);
    manager.seagullSound = AudioClips::Get(ClipNames::Gull);
    manager.spatialBlend = kGullSpatialBlend;
    manager.maxSoundDistance = kGullSoundDistance;
    manager.collider = sphere;
    manager.maxFlightSeconds = kBirdMaxFlightSeconds;
}

}  // namespace SeaPieces

GameObject& BuildGullTemplate() {
    GameObject& gull = GameObject::Create("Gull");
    gull.AddComponent<Bird>().speed = kBirdSpeed;
    GameObject& body = Child("Body", gull);
    body.transform().SetLocalScale({0.35f, 0.3f, 0.9f});
    Shape(body, PrimitiveMesh::Sphere, kGullWhite);
    GameObject& wings = Child("Wings", gull);
    wings.transform().SetLocalScale({2.2f, 0.06f, 0.45f});
    Shape(wings, PrimitiveMesh::Box, kGullWing);
    return gull;
}
