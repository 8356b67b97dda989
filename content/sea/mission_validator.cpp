/*
 * Checks a built mission by reading the live scene and appends a line to the caller's list for
 * each problem it finds. FindMissingMissionWiring runs five checks in turn; none stops the next,
 * and nothing is cleared, so lines already in the list stay. The checks start from shared
 * instances or from a search of the scene, so they must run after those components have registered
 * themselves. When a whole component is absent, its fields are not reported as well.
 */
#include "content/sea/mission_validator.h"

#include "hud/ui_pos_indicator.h"
#include "hud/ui_whale.h"
#include "hud/whale_hlth_ui.h"
#include "hud/world_ui.h"
#include "mission/attack_vehicle_ai.h"
#include "mission/enemy_spawner.h"
#include "mission/game_manager.h"
#include "mission/health.h"
#include "mission/in_game_misc.h"
#include "mission/mission_area.h"
#include "mission/result_screen.h"
#include "mission/whale_behaviour.h"
#include "mission/whale_group.h"
#include "mission/whale_healer.h"
#include "mission/whale_targeter.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <algorithm>

namespace {

using Problems = std::vector<std::string>;

// Gives the start of a report line, separator included: for a manager on an object of the same
// name, adding a field reads GameManager on "GameManager": ASWhaleDead.
std::string Owner(const char* kind, const Component& component) {
    return std::string(kind) + " on \"" + component.name() + "\": ";
}

template <class T>
void NeedRef(const Ref<T>& field, const std::string& owner, const char* name, Problems& out) {
    if (!field) out.push_back(owner + name);
}

void CheckSpawner(const EnemySpawner& spawner, Problems& out) {
    const std::string owner = Owner("EnemySpawner", spawner);
    // A whaler appearing on top of the ship would be a free kill or a free
    // harpoon; one point clear of the start is enough for the spawner to rotate to.
    if (const GameObject* ship = GameObject::FindWithTag(Tags::Player)) {
        const Vector3 start = ship->transform().position();
        // An empty list, or one of unset points alone, counts as not clear, because any_of then
        // finds nothing. The test of p has to come first, as it guards the position() call. The
        // distance must be greater, not equal: with SpawnDistWithPlayer at 60, a point 60 away
        // fails and one 61 away is enough.
        const bool clear = std::any_of(
            spawner.SpawnPoints.begin(), spawner.SpawnPoints.end(), [&](const Ref<Transform>& p) {
                return p && Vector3::Distance(p->position(), start) > spawner.SpawnDistWithPlayer;
            });
        if (!clear) out.push_back(owner + "SpawnPoints (one farther than SpawnDistWithPlayer)");
    }
    // Unset, the spawner says so itself when it starts; set, it must be a whaler.
    if (const GameObject* whaler = spawner.EnemyObj.get()) {
        // Both components are looked for on the template itself, so no whaler has to be spawned
        // for the check.
        if (!whaler->GetComponent<Health>()) out.push_back(owner + "EnemyObj's Health");
        if (!whaler->GetComponent<Brinora::AttackVehicleAI>())
            out.push_back(owner + "EnemyObj's AttackVehicleAI");
    }
    // No whaler ever present means the last one can never be destroyed: no win.
    if (spawner.maxEnemies < 1) out.push_back(owner + "maxEnemies (at least 1)");
    if (spawner.totalEnemiesToSpawn < 1) out.push_back(owner + "totalEnemiesToSpawn (at least 1)");
}

void CheckManager(Problems& out) {
    const GameManager* manager = GameManager::instance.get();
    // Nothing below can be read without the manager, and the spawner is reached only through it,
    // so this one line stands for them all.
    if (!manager) {
        out.emplace_back("GameManager: instance");
        return;
    }
    const std::string owner = Owner("GameManager", *manager);
    NeedRef(manager->ASWhalerKilled, owner, "ASWhalerKilled", out);
    NeedRef(manager->ASWhaleDead, owner, "ASWhaleDead", out);
    NeedRef(manager->ASWhaleTaken, owner, "ASWhaleTaken", out);
    if (!manager->whalerSpawner)
        out.push_back(owner + "whalerSpawner");
    else
        CheckSpawner(*manager->whalerSpawner, out);
}

void CheckPanels(Problems& out) {
    if (const ResultScreen* results = ResultScreen::instance.get(); !results) {
        out.emplace_back("ResultScreen: instance");
    } else {
        const std::string owner = Owner("ResultScreen", *results);
        NeedRef(results->ZOVDmgTxt, owner, "ZOVDmgTxt", out);
        NeedRef(results->WhalesTrtdTxt, owner, "WhalesTrtdTxt", out);
        NeedRef(results->WhalesLostTxt, owner, "WhalesLostTxt", out);
        NeedRef(results->ShipDmgTxt, owner, "ShipDmgTxt", out);
        NeedRef(results->RsltTxt, owner, "RsltTxt", out);
    }
    std::vector<InGameMisc*> miscs;
    GameObject::FindObjectsOfType(miscs);
    if (miscs.empty()) out.emplace_back("InGameMisc: placed in the scene");
    for (const InGameMisc* misc : miscs) {
        const std::string owner = Owner("InGameMisc", *misc);
        NeedRef(misc->PauseScreen, owner, "PauseScreen", out);
        NeedRef(misc->LeaveConfirm, owner, "LeaveConfirm", out);
        // The panel shown at the end must be the one whose scores are booked.
        if (!misc->ResultScreen || !misc->ResultScreen->GetComponent<ResultScreen>())
            out.push_back(owner + "ResultScreen (the panel with the ResultScreen)");
    }
}

void CheckArea(Problems& out) {
    const MissionArea* area = MissionArea::instance.get();
    if (!area) {
        out.emplace_back("MissionArea: instance");
        return;
    }
    const std::string owner = Owner("MissionArea", *area);
    if (!area->coll) out.push_back(owner + "coll (its trigger volume)");
    if (area->timeAllowedOutSide <= 0.0f) out.push_back(owner + "timeAllowedOutSide (above 0)");
    // With no object tagged as the player this test is skipped, not reported. The ship is tested
    // first because Holds needs its position.
    if (const GameObject* ship = GameObject::FindWithTag(Tags::Player);
        ship && !area->Holds(ship->transform().position()))
        out.push_back(owner + "the player's ship starts outside it");
}

void CheckWhales(Problems& out) {
    if (!Brinora::WhaleTargeter::singleton) out.emplace_back("WhaleTargeter: singleton");
    std::vector<Brinora::WhaleBehaviour*> whales;
    GameObject::FindObjectsOfType(whales);
    // Starting at 0 lets healers pass in a sea with no whales, as the product below is then 0.
    float fastestBleed = 0.0f;
    for (const Brinora::WhaleBehaviour* whale : whales)
        fastestBleed = std::max(fastestBleed, whale->bleedOffSpeed);
    std::vector<Brinora::WhaleHealer*> healers;
    GameObject::FindObjectsOfType(healers);
    // Each healer is held to the fastest bleeder in the scene, whichever whales it may meet.
    // healingTime times that bleed is the blood lost while one point is gained: 2 with a bleed of
    // 0.4 gives 0.8 and passes, while 2 with 0.5 gives 1.0, a standstill, and is reported.
    for (const Brinora::WhaleHealer* healer : healers) {
        // A whale bleeds while it is treated: a hit point per healingTime must
        // come faster than the blood it loses, or no whale ever leaves healed.
        if (healer->healingTime * fastestBleed >= 1.0f)
            out.push_back(Owner("WhaleHealer", *healer) +
                          "healingTime (one hit point must come faster than bleedOffSpeed)");
    }
    std::vector<Brinora::WhaleGroup*> pods;
    GameObject::FindObjectsOfType(pods);
    for (const Brinora::WhaleGroup* pod : pods) {
        const std::string owner = Owner("WhaleGroup", *pod);
        if (!pod->WayPointParent) out.push_back(owner + "WayPointParent");
        // One set whale is enough. none_of is also true for an empty list, so a pod without
        // entries and a pod whose entries are all unset get the same line.
        if (std::none_of(pod->whales.begin(), pod->whales.end(),
                         [](const auto& whale) { return static_cast<bool>(whale); }))
            out.push_back(owner + "whales");
    }
}

// Marker is the component the template has to carry and marker its name for the message. Nothing
// ties the two together, so a call must pass a matching pair. A template that is absent and one
// without the component give the same line.
template <class Marker>
void CheckTemplate(const char* name, const char* marker, Problems& out) {
    const GameObject* original = Resources::Load(name);
    if (!original || !original->GetComponent<Marker>())
        out.push_back(std::string("WorldUI: template \"") + name + "\" (a " + marker + ")");
}

void CheckMarkers(Problems& out) {
    if (!WorldUI::instance) {
        // Without the layer no template is ever loaded; naming them would only
        // repeat this line five times.
        out.emplace_back("WorldUI: instance");
        return;
    }
    CheckTemplate<UIWhale>(WorldUI::kWhaleIndicator, "UIWhale", out);
    CheckTemplate<UIPosIndicator>(WorldUI::kShipIndicator, "UIPosIndicator", out);
    CheckTemplate<WhaleHlthUI>(WorldUI::kHealthIndicator, "WhaleHlthUI", out);
    CheckTemplate<WhaleHlthUI>(WorldUI::kWhaleHealth, "WhaleHlthUI", out);
    CheckTemplate<UIPosIndicator>(WorldUI::kTargetBox, "UIPosIndicator", out);
}

}  // namespace

void FindMissingMissionWiring(Problems& out) {
    CheckManager(out);
    CheckPanels(out);
    CheckArea(out);
    CheckWhales(out);
    CheckMarkers(out);
}
