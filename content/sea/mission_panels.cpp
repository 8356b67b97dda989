#include "content/sea/mission_panels.h"

#include "content/sea/area_edge.h"
#include "content/sea/ocean_table.h"
#include "content/sea/sea_tutorial.h"
#include "content/sea/whaler_templates.h"
#include "content/synth_clips.h"
#include "content/ui_kit.h"
#include "frontend/text_keys.h"
#include "mission/enemy_spawner.h"
#include "mission/game_manager.h"
#include "mission/in_game_misc.h"
#include "mission/mission_area.h"
#include "mission/result_screen.h"
#include "mission/sea_music.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <string>

using namespace UiKit;

namespace {

// Grace outside the area: long enough to turn back after overshooting the edge.
constexpr float kTimeAllowedOutside = 10.0f;
// The area reaches this far past the sea's half-width, so its edge is the sea's.
constexpr float kAreaHeight = 40.0f;
// Inside the smallest window's layout (960x540 at the UI scale's floor).
constexpr Vector2 kResultSize{940.0f, 530.0f};
// The result's two columns: what the mission did, then the money it booked.
constexpr float kColumnWidth = 420.0f;
constexpr float kValueWidth = 110.0f;
constexpr float kFiguresColumn = 30.0f;
constexpr float kMoneyColumn = 490.0f;
constexpr float kRowHeight = 50.0f;
constexpr Vector2 kPauseSize{520.0f, 330.0f};
constexpr Vector2 kConfirmSize{600.0f, 300.0f};
constexpr Vector2 kWideButton{360.0f, kButtonHeight};
constexpr float kPauseButton = 64.0f;
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};  // the sea seen, but not played, behind a panel

AudioSource& Sound(GameObject& holder, const std::string& name, const char* clip, float pitch) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&holder.transform(), false);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = AudioClips::Get(clip);
    source.pitch = pitch;
    return source;
}

GameManager& Manager() {
    GameObject& object = GameObject::Create("GameManager");
    auto& manager = object.AddComponent<GameManager>();
    manager.ASWhalerKilled = Sound(object, "ASWhalerKilled", ClipNames::ScoreUp, 1.0f);
    // The whale's call, low and slow: a whale lost.
    manager.ASWhaleDead = Sound(object, "ASWhaleDead", ClipNames::WhaleCall, 0.7f);
    manager.ASWhaleTaken = Sound(object, "ASWhaleTaken", ClipNames::ScoreDown, 1.0f);
    manager.ASMissionWon = Sound(object, "ASMissionWon", ClipNames::MissionWon, 1.0f);
    manager.ASMissionLost = Sound(object, "ASMissionLost", ClipNames::MissionLost, 1.0f);
    // The music rides with the manager: one a mission, flat, in its two layers.
    auto& music = object.AddComponent<SeaMusic>();
    music.calm = Sound(object, "SeaCalm", ClipNames::SeaCalm, 1.0f);
    music.fight = Sound(object, "SeaFight", ClipNames::SeaFight, 1.0f);
    // Near the map's level, so neither screen is louder than the other.
    music.calmVolume = 0.7f;
    music.fightVolume = 0.8f;
    return manager;
}

// The position and heading are set after parenting and in world space, so the row's coordinates
// hold wherever the parent stands. A waypoint under a route root at (50, 0, 20) still lands on its
// own listed point, not 50 further along.
GameObject& Point(const std::string& name, Transform& parent, const SpawnPoint& at) {
    GameObject& point = GameObject::Create(name);
    point.transform().SetParent(&parent, false);
    point.transform().SetPosition(at.position);
    point.transform().SetRotation(Quaternion::Euler(0.0f, at.headingDegrees, 0.0f));
    return point;
}

// The row's whalers: how many, how fast they come, where they appear, the
// routes they are handed and the points they run for with their catch.
EnemySpawner& WhalerSpawner(const OceanRow& row, Transform* firstPatrol) {
    GameObject& object = GameObject::Create("WhalerSpawner");
    auto& spawner = object.AddComponent<EnemySpawner>();
    // The whalers' hookup: the registered whaler template, or none, and then
    // the spawner says once that it has no EnemyObj.
    spawner.EnemyObj = Resources::Load(WhalerNames::Whaler);
    spawner.spawnTime = row.whalers.spawnSeconds;
    spawner.maxEnemies = row.whalers.atOnce;
    spawner.totalEnemiesToSpawn = row.whalers.inAll;
    spawner.SpawnDistWithPlayer = row.whalers.keepAway;
    for (std::size_t i = 0; i < row.whalerSpawns.size(); ++i) {
        spawner.SpawnPoints.emplace_back(
            Point("WhalerSpawn " + std::to_string(i + 1), object.transform(), row.whalerSpawns[i])
                .transform());
    }
    for (std::size_t i = 0; i < row.escapePoints.size(); ++i) {
        spawner.EscapePoints.emplace_back(Point("WhalerEscape " + std::to_string(i + 1),
                                                object.transform(), {row.escapePoints[i], 0.0f})
                                              .transform());
    }
    for (std::size_t i = 0; i < row.whalerRoutes.size(); ++i) {
        const Route& route = row.whalerRoutes[i];
        if (route.empty()) continue;
        GameObject& root = Point("WhalerRoute " + std::to_string(i + 1), object.transform(),
                                 {route.front(), 0.0f});
        for (std::size_t p = 1; p < route.size(); ++p)
            Point("Waypoint " + std::to_string(p), root.transform(), {route[p], 0.0f});
        spawner.WPSet.emplace_back(root.transform());
    }
    // Without routes of their own, whalers sail the first destroyer's loop.
    if (spawner.WPSet.empty() && firstPatrol) spawner.WPSet.emplace_back(*firstPatrol);
    return spawner;
}

void Area(const OceanRow& row) {
    GameObject& object = GameObject::Create("MissionArea");
    auto& volume = object.AddComponent<BoxCollider>();
    volume.SetSize({row.seaSize, kAreaHeight, row.seaSize});
    volume.SetTrigger(true);
    object.AddComponent<MissionArea>().timeAllowedOutSide = kTimeAllowedOutside;
    BuildAreaEdge(object, row.seaSize);
}

Transform& PanelCanvas(const char* name, int order) {
    GameObject& object = GameObject::Create(name);
    object.AddComponent<Canvas>().sortingOrder = order;
    object.AddComponent<RectTransform>().Stretch();
    return object.transform();
}

// A dimmed screen with a rounded panel in its middle; returns the panel.
Transform& Modal(GameObject& root, Vector2 size) {
    Cover(root.name() + "Dim", root.transform(), kDim);
    GameObject& panel =
        Panel(root.name() + "Box", root.transform(), {kCenter, {}, size}, Palette::Panel);
    // The backdrop is found by name alone, so this string has to match the one Panel gives it. For
    // "PauseScreen" it is "PauseScreenBoxBackdrop"; if nothing has that name, the corners stay as
    // Panel left them.
    if (Transform* backdrop = FindBelow(panel.transform(), root.name() + "BoxBackdrop")) {
        backdrop->gameObject().GetComponent<Image>()->cornerRadius = kPanelCornerRadius;
    }
    return panel.transform();
}

Button& Wired(Button& button, InGameMisc& misc, void (InGameMisc::*action)()) {
    button.onClick.AddListener(&misc, action);
    return button;
}

// One figure of a column at `x` from the panel's left: its caption on the
// left, its number on the right.
Ref<Text> ScoreRow(Transform& panel, const char* name, const char* key, float x, float y,
                   Color color = Palette::Sand) {
    Text& caption = Label(std::string(name) + "Name", panel,
                          {kTopLeft, {x, y}, {kColumnWidth - kValueWidth, 44.0f}}, key);
    caption.alignment = TextAlignment::Left;
    caption.minFontSize = kSmallestFontSize;
    Text& value = ValueLabel(std::string(name) + "Txt", panel,
                             {kTopLeft, {x + kColumnWidth - kValueWidth, y}, {kValueWidth, 44.0f}},
                             26, color);
    value.alignment = TextAlignment::Right;
    return value;
}

// A small line under a figure's caption saying what the figure counts.
void RowNote(Transform& panel, const char* name, const char* key, float x, float y) {
    Text& note =
        Label(std::string(name) + "Note", panel, {kTopLeft, {x, y - 36.0f}, {kColumnWidth, 26.0f}},
              key, LocalizedText::TextSize::Small, Palette::Sand);
    note.alignment = TextAlignment::Left;
    note.minFontSize = kSmallestFontSize;
}

GameObject& ResultPanel(Transform& canvas, InGameMisc& misc) {
    // Active when the scene loads, so its scores' owner wakes; it hides at its start.
    GameObject& root = FullNode("ResultScreen", canvas);
    auto& results = root.AddComponent<ResultScreen>();
    Transform& panel = Modal(root, kResultSize);
    Label("MissionTitle", panel, {kTop, {0.0f, -16.0f}, {880.0f, 48.0f}}, TextKeys::MissionTitle,
          LocalizedText::TextSize::Big);
    Text& outcome =
        ValueLabel("RsltTxt", panel, {kTop, {0.0f, -58.0f}, {880.0f, 48.0f}}, 34, Palette::Sand);
    results.RsltTxt = outcome;
    Text& rule = ValueLabel("RuleTxt", panel, {kTop, {0.0f, -104.0f}, {880.0f, 40.0f}}, 24);
    rule.minFontSize = kSmallestFontSize;
    results.RuleTxt = rule;

    const float top = -156.0f;
    results.ZOVDmgTxt = ScoreRow(panel, "ZOVDmg", TextKeys::DamageToZOV, kFiguresColumn, top);
    RowNote(panel, "ZOVDmg", TextKeys::DamageNote, kFiguresColumn, top);
    const float below = top - kRowHeight - 18.0f;  // clear of the damage's note
    results.WhalesTrtdTxt =
        ScoreRow(panel, "WhalesTrtd", TextKeys::WhalesTreated, kFiguresColumn, below);
    results.WhalesLostTxt =
        ScoreRow(panel, "WhalesLost", TextKeys::WhalesLost, kFiguresColumn, below - kRowHeight);
    results.ShipDmgTxt =
        ScoreRow(panel, "ShipDmg", TextKeys::ShipDamage, kFiguresColumn, below - 2 * kRowHeight);

    Text& money =
        Label("MissionMoneyName", panel, {kTopLeft, {kMoneyColumn, top}, {kColumnWidth, 44.0f}},
              TextKeys::MissionMoney);
    money.alignment = TextAlignment::Left;
    const std::pair<const char*, const char*> lines[] = {
        {"EntryPaid", TextKeys::EntryPaid},
        {"LostWhalesCost", TextKeys::LostWhalesCost},
        {"DamageShare", TextKeys::DamageShare},
        {"TreatedWhalesPay", TextKeys::TreatedWhalesPay},
    };
    Ref<Text>* slots[] = {&results.EntryPaidTxt, &results.LostWhalesCostTxt,
                          &results.DamageShareTxt, &results.TreatedWhalesPayTxt};
    float y = top - kRowHeight;
    for (std::size_t i = 0; i < std::size(lines); ++i, y -= kRowHeight * 0.88f) {
        *slots[i] =
            ScoreRow(panel, lines[i].first, lines[i].second, kMoneyColumn, y, Palette::TextLight);
    }
    results.MissionNetTxt =
        ScoreRow(panel, "MissionNet", TextKeys::MissionNet, kMoneyColumn, y - 8.0f);

    Wired(MakeButton("BackToMapBtn", panel, {kBottom, {0.0f, 24.0f}, kWideButton},
                     TextKeys::BackToMap),
          misc, &InGameMisc::ToMainMenu)
        .mainAction = true;
    return root;
}

GameObject& LeaveConfirm(Transform& parent, InGameMisc& misc) {
    GameObject& root = FullNode("LeaveConfirm", parent);
    Transform& panel = Modal(root, kConfirmSize);
    Text& question = Label("LeaveQuestion", panel, {kTop, {0.0f, -36.0f}, {520.0f, 120.0f}},
                           TextKeys::LeaveQuestion);
    question.minFontSize = kSmallestFontSize;
    Wired(MakeButton("ConfirmLeaveBtn", panel, {kBottomLeft, {36.0f, 32.0f}, {250.0f, 56.0f}},
                     TextKeys::LeaveMission, Palette::RustRed),
          misc, &InGameMisc::ToMainMenu);
    // Staying is where the focus starts: Enter twice must not end a mission.
    Wired(MakeButton("StayBtn", panel, {kBottomRight, {-36.0f, 32.0f}, {250.0f, 56.0f}},
                     TextKeys::Cancel),
          misc, &InGameMisc::CancelLeave)
        .mainAction = true;
    root.SetActive(false);
    return root;
}

GameObject& PauseScreen(Transform& canvas, InGameMisc& misc) {
    GameObject& root = FullNode("PauseScreen", canvas);
    Transform& panel = Modal(root, kPauseSize);
    Label("PauseTitle", panel, {kTop, {0.0f, -30.0f}, {440.0f, 52.0f}}, TextKeys::Pause,
          LocalizedText::TextSize::Big);
    Wired(MakeButton("ResumeBtn", panel, {kTop, {0.0f, -120.0f}, kWideButton}, TextKeys::Resume),
          misc, &InGameMisc::HidePauseScreen)
        .mainAction = true;
    Wired(MakeButton("LeaveMissionBtn", panel, {kTop, {0.0f, -196.0f}, kWideButton},
                     TextKeys::LeaveMission, Palette::RustRed),
          misc, &InGameMisc::AskToLeave);
    misc.LeaveConfirm = LeaveConfirm(root.transform(), misc);
    root.SetActive(false);
    return root;
}

// Two bars, so the button says "pause" in any language; top left, clear of
// the camera button and the thumbs.
void PauseButton(Transform& canvas, InGameMisc& misc) {
    GameObject& button =
        Tile("PauseButton", canvas, {kTopLeft, {20.0f, -20.0f}, {kPauseButton, kPauseButton}},
             Palette::Teal);
    button.GetComponent<Image>()->cornerRadius = kPauseButton * 0.5f;
    // Bars 9 wide centred at -8 and 8 span -12.5 to -3.5 and 3.5 to 12.5, a gap of 7. They are no
    // raycast targets, so a tap on a bar goes to the round button under it.
    for (const float x : {-8.0f, 8.0f}) {
        Tile(x < 0 ? "BarLeft" : "BarRight", button.transform(),
             {kCenter, {x, 0.0f}, {9.0f, 28.0f}}, Palette::TextLight)
            .GetComponent<Image>()
            ->raycastTarget = false;
    }
    Wired(button.AddComponent<Button>(), misc, &InGameMisc::ShowPauseScreen);
}

}  // namespace

void BuildMissionRules(const OceanRow& row, Transform* firstPatrol) {
    GameManager& manager = Manager();
    manager.whalerSpawner = WhalerSpawner(row, firstPatrol);
    Area(row);

    // Above the HUD and the sticks, so a panel takes every tap.
    Transform& canvas = PanelCanvas("MissionPanels", 10);
    auto& misc = canvas.gameObject().AddComponent<InGameMisc>();
    PauseButton(canvas, misc);
    BuildSeaTutorial(canvas);
    misc.PauseScreen = PauseScreen(canvas, misc);
    misc.ResultScreen = ResultPanel(canvas, misc);
}
