#include "content/sea/ocean_builder.h"

#include "content/sea/hud_content.h"
#include "content/sea/mission_panels.h"
#include "content/sea/ocean_validator.h"
#include "content/sea/ordnance_templates.h"
#include "content/sea/sea_templates.h"
#include "content/sea/vessel_templates.h"
#include "content/sea/whale_templates.h"
#include "content/sprite_art.h"
#include "content/synth_clips.h"
#include "content/ui_kit.h"
#include "mission/attack_vehicle_ai.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "progress/values_initializer.h"
#include "ship/player_ship_controller.h"
#include "ship/pointer_aim.h"
#include "ship/sprite_swap_toggle.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The thumbs' controls: sticks 180 px across, 40 px in from the bottom corners.
constexpr float kStickSize = 180.0f;
constexpr float kStickInset = 40.0f;
constexpr float kKnobSize = 72.0f;
// The missile and reverse buttons sit side by side just above the aim stick,
// in thumb reach and clear of it, so a tap never lands on the stick.
constexpr float kButtonSize = 76.0f;
constexpr float kButtonGap = 16.0f;
// The reverse toggle's icon on its disc: still a 57 px tap target at 720p.
constexpr float kToggleIconShare = 0.75f;

GameObject& SpawnMarker(const std::string& name, const SpawnPoint& spawn) {
    GameObject& marker = GameObject::Create(name);
    marker.transform().SetPosition(spawn.position);
    marker.transform().SetRotation(Quaternion::Euler(0.0f, spawn.headingDegrees, 0.0f));
    return marker;
}

// A route as a scene object: the first point is the root, the rest its children.
GameObject& RouteObject(const std::string& name, const Route& route) {
    GameObject& root = SpawnMarker(name, {route.front(), 0.0f});
    for (std::size_t i = 1; i < route.size(); ++i) {
        GameObject& point = GameObject::Create("Waypoint " + std::to_string(i));
        point.transform().SetParent(&root.transform(), false);
        point.transform().SetPosition(route[i]);
    }
    return root;
}

// Where each vessel of the row starts, as named points of the scene (the
// scene check looks for them by those names), with the destroyers' patrols.
struct Slots {
    GameObject* playerShip = nullptr;
    std::vector<GameObject*> destroyers, escorts, helicopters;
    std::vector<Transform*> patrols;  // each destroyer's, or none when it holds its station
};

Slots VesselSlots(const OceanRow& row) {
    Slots slots;
    slots.playerShip = &SpawnMarker(std::string(OceanSlots::PlayerShip), row.playerShip);
    const struct {
        const std::vector<FleetLayout>& fleet;
        std::string_view slot;
        std::vector<GameObject*>& markers;
    } kinds[] = {{row.destroyers, OceanSlots::Destroyer, slots.destroyers},
                 {row.escorts, OceanSlots::Escort, slots.escorts},
                 {row.helicopters, OceanSlots::Helicopter, slots.helicopters}};
    for (const auto& kind : kinds) {
        for (std::size_t i = 0; i < kind.fleet.size(); ++i)
            kind.markers.push_back(&SpawnMarker(NthName(kind.slot, i), kind.fleet[i].spawn));
    }
    for (std::size_t i = 0; i < row.destroyers.size(); ++i) {
        const Route& patrol = row.destroyers[i].patrol;
        slots.patrols.push_back(
            patrol.empty() ? nullptr
                           : &RouteObject(NthName(OceanSlots::PatrolRoute, i), patrol).transform());
    }
    return slots;
}

// A clone of the template `name` on `slot`, or nothing (with one error) when
// the template is missing.
GameObject* Place(const char* name, const GameObject& slot, std::size_t index) {
    GameObject* original = Resources::Load(name);
    if (!original) {
        Log::Error("Ocean: no \"", name, "\" placed at \"", slot.name(), "\"");
        return nullptr;
    }
    Vector3 position = slot.transform().position();
    position.y += original->transform().position().y;  // the helicopter keeps its height
    GameObject& vessel = Instantiate(*original, position, slot.transform().rotation());
    // The first of each kind is called as its template, so a scene with one of
    // each reads the same as the template list.
    vessel.SetName(NthName(name, index));
    return &vessel;
}

// A patrol on `route`, when the vessel and the route are there.
void Patrol(GameObject* vessel, Transform* route) {
    if (!vessel || !route) return;
    if (auto* ai = vessel->GetComponent<Brinora::AttackVehicleAI>()) ai->WayPointsParent = *route;
}

// What the vessels' placing hands on: the player's ship and its parts the
// controls drive, and the company's vessels in the order placed.
struct Fleet {
    GameObject* playerShip = nullptr;
    Brinora::PlayerShipController* controller = nullptr;
    Brinora::PointerAim* aim = nullptr;
    std::vector<GameObject*> vessels;
};

Fleet Vessels(const Slots& slots) {
    Fleet fleet;
    if (GameObject* ship = Place(VesselNames::PlayerShip, *slots.playerShip, 0)) {
        fleet.playerShip = ship;
        fleet.controller = ship->GetComponent<Brinora::PlayerShipController>();
        fleet.aim = ship->GetComponent<Brinora::PointerAim>();
    }
    const auto placed = [&](GameObject* vessel) {
        if (vessel) fleet.vessels.push_back(vessel);
        return vessel;
    };
    for (std::size_t i = 0; i < slots.destroyers.size(); ++i)
        Patrol(placed(Place(VesselNames::Destroyer, *slots.destroyers[i], i)), slots.patrols[i]);
    for (std::size_t i = 0; i < slots.escorts.size(); ++i)
        placed(Place(VesselNames::Escort, *slots.escorts[i], i));
    // Helicopters fly over the destroyers' patrols, one each in turn.
    const std::size_t patrols = slots.patrols.size();
    for (std::size_t i = 0; i < slots.helicopters.size(); ++i) {
        GameObject* copter = placed(Place(VesselNames::Helicopter, *slots.helicopters[i], i));
        if (patrols > 0) Patrol(copter, slots.patrols[i % patrols]);
    }
    return fleet;
}

VirtualStick& Stick(const char* name, Transform& canvas, Vector2 corner, float side,
                    const char* horizontal, const char* vertical) {
    using namespace UiKit;
    GameObject& pad = Tile(name, canvas,
                           // A corner-anchored tile is placed by its own matching corner.
                           {corner, {side * kStickInset, kStickInset}, {kStickSize, kStickSize}},
                           {1.0f, 1.0f, 1.0f, 0.18f});
    pad.GetComponent<Image>()->cornerRadius = kStickSize * 0.5f;
    auto& stick = pad.AddComponent<VirtualStick>();
    stick.horizontalAxis = horizontal;
    stick.verticalAxis = vertical;
    GameObject& knob = Tile("Knob", pad.transform(), {kCenter, {}, {kKnobSize, kKnobSize}},
                            {1.0f, 1.0f, 1.0f, 0.45f});
    auto& knobImage = *knob.GetComponent<Image>();
    knobImage.cornerRadius = kKnobSize * 0.5f;
    knobImage.raycastTarget = false;
    stick.knob = knob.GetComponent<RectTransform>();
    return stick;
}

// The touch controls: the move stick on the left, the aim stick on the right,
// the missile button and the reverse toggle above it. The keyboard and a
// gamepad feed the same named controls.
GameObject& TouchControls(Transform& root, const Fleet& player) {
    VirtualStick& move = Stick("MoveStick", root, UiKit::kBottomLeft, 1.0f, InputNames::Horizontal,
                               InputNames::Vertical);
    VirtualStick& aim =
        Stick("AimStick", root, UiKit::kBottomRight, -1.0f, InputNames::AimX, InputNames::AimY);
    if (player.aim) {
        player.aim->screenSticks.emplace_back(move);
        player.aim->screenSticks.emplace_back(aim);
    }
    // Placed by their bottom-right corners: the pair centred over the aim stick.
    const float stickCentre = kStickInset + kStickSize * 0.5f;
    const float above = kStickInset + kStickSize + kButtonGap;
    const float half = (kButtonSize + kButtonGap) * 0.5f;
    GameObject& missile =
        BuildMissileButton(root, {-(stickCentre + half) + kButtonSize * 0.5f, above}, kButtonSize);
    // A tap is a press and a release before the next frame: the launcher sees one press.
    missile.GetComponent<Button>()->onClick.AddListener([] {
        Input::SetButtonDown(InputNames::Missile);
        Input::SetButtonUp(InputNames::Missile);
    });
    GameObject& disc = UiKit::Tile("ReverseDisc", root,
                                   {UiKit::kBottomRight,
                                    {-(stickCentre - half) + kButtonSize * 0.5f, above},
                                    {kButtonSize, kButtonSize}},
                                   UiKit::Palette::Teal);
    auto& discImage = *disc.GetComponent<Image>();
    discImage.cornerRadius = kButtonSize * 0.5f;
    discImage.raycastTarget = false;
    // The toggle swaps the sprite of its own image, so it is the icon on the
    // disc, and it takes the taps.
    const float icon = kButtonSize * kToggleIconShare;
    GameObject& reverse =
        UiKit::Tile("ReverseButton", disc.transform(), {UiKit::kCenter, {}, {icon, icon}},
                    UiKit::Palette::TextLight);
    reverse.GetComponent<Image>()->sprite = SpriteNames::Speed;
    reverse.AddComponent<Button>();
    UiKit::TapSound(reverse, ClipNames::SeaButton);
    auto& toggle = reverse.AddComponent<NMenus::SpriteSwapToggle>();
    // Full speed ahead while on; the handling arrows while going astern. The
    // toggle shows them on the button's own image.
    toggle.onSprite = SpriteNames::Speed;
    toggle.offSprite = SpriteNames::Handling;
    toggle.ship = player.controller;
    reverse.GetComponent<Button>()->onClick.AddListener(&toggle,
                                                        &NMenus::SpriteSwapToggle::SwitchToggle);
    return missile;
}

}  // namespace

// Start-up order. Objects wake and start in the order they are built, so
// the order below is a rule where it says why: the values before any gun,
// the player's ship before the mission manager, the manager (whose own
// wiring happens as it is created) before the whales and whalers that
// register with it, the HUD after what it marks, the check last. Each
// builder hands what later ones need (the spawn points and patrols, the HUD
// canvas, the ships, the missile button) on by reference, so the row goes
// through the builders once, top to bottom, and none finds another's objects
// by name; only the scene check does, as a check.
void BuildOcean(const OceanRow& row) {
    // First, so a save that starts at sea is seeded (its guns at level 1)
    // before any gun reads its level.
    GameObject::Create("ValuesInitializer").AddComponent<ValuesInitializer>();
    RegisterSynthClips();
    RegisterSpriteArt();  // the touch buttons' icons
    SeaPieces::SetUpLayers();
    SeaPieces::Sun();
    SeaPieces::Sea(row.seaSize);
    for (std::size_t i = 0; i < row.islands.size(); ++i) {
        SeaPieces::Island(row.islands[i], static_cast<int>(i));
    }
    const Slots slots = VesselSlots(row);
    SeaPieces::Pools();
    SeaPieces::Cameras(row.playerShip.position);
    Transform& hud = SeaPieces::ViewControls();
    Fleet fleet = Vessels(slots);
    GameObject& missileButton = TouchControls(hud, fleet);
    // After the player's ship, which the mission manager finds as it wakes.
    BuildMissionRules(row, slots.patrols.empty() ? nullptr : slots.patrols.front());
    PlaceWhales(row);
    SeaPieces::Birds(row.birdRegionCentre, row.birdRegionRadius);
    // Over the vessels, the controls and the mission area, all built by now.
    BuildSeaHud({hud, fleet.playerShip, std::move(fleet.vessels), &missileButton});
    // Last, so it checks the wiring once every other object has set itself up.
    GameObject::Create("SceneCheck").AddComponent<OceanSceneCheck>();
}
