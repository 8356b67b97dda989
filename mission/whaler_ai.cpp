#include "mission/whaler_ai.h"

#include "mission/game_manager.h"
#include "mission/health.h"
#include "mission/nav_mesh_vehicle.h"
#include "mission/screen_markers.h"
#include "mission/whale_behaviour.h"
#include "mission/whale_targeter.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "progress/global_functions.h"

namespace Brinora {

namespace {

// Metres beyond the agent's own stopping distance from the sea point it runs
// for at which the ship counts as there: about a hull's length.
constexpr float kEscapeReach = 6.0f;
// Whales one hull can carry; more only costs one allocation.
constexpr std::size_t kTiedReserve = 4;

}  // namespace

void WhalerAI::Start() {
    AttackVehicleAI::Start();
    tied_.reserve(kTiedReserve);
    harpoon = GetComponent<HarpoonLauncher>();
    if (missing_.Check(static_cast<bool>(harpoon), *this, "HarpoonLauncher"))
        harpoon->GotEnoughFishes.AddListener(this, &WhalerAI::EnoughFish);
    health = GetComponent<Health>();
    GameManager* manager = GameManager::instance.get();
    if (missing_.Check(manager != nullptr, *this, "GameManager.instance"))
        manager->RegisterWhaler();
    if (missing_.Check(static_cast<bool>(health), *this, "Health")) {
        // The mission counts the loss before the whales drop back into the sea.
        if (manager) health->onDie.AddListener(manager, &GameManager::WhalerDestroyed);
        health->onDie.AddListener(this, &WhalerAI::ReleaseFish);
    }
    if (missing_.Check(static_cast<bool>(WorldUI::instance), *this, "WorldUI.instance"))
        WorldUI::instance->CreateShipPointer(transform());
    if (!missing_.Check(static_cast<bool>(WhaleTargeter::singleton), *this,
                        "WhaleTargeter.singleton"))
        return;
    Trgtwhale = WhaleTargeter::singleton->getNextTarget();
    if (!Trgtwhale) {
        // No whale free to hunt: it goes as a whaler leaving with nothing, so
        // the mission no longer counts it present (see the header).
        LeaveWithCatch();
        return;
    }
    if (harpoon) harpoon->SetTarget(Trgtwhale.get());
}

void WhalerAI::Update() {
    if (left_ || (health && health->isDead())) return;
    if (returnToBase) {
        EscapeCheck();
        return;
    }
    // Another whaler's rope has it: hunting it on would only trail that ship.
    if (!Trgtwhale || Trgtwhale->isTied()) TakeNextWhale();
    WatchForAShot();
    if (Trgtwhale && ai) ai->SetDestination(Trgtwhale->transform().position());
}

void WhalerAI::TakeNextWhale() {
    if (!missing_.Check(static_cast<bool>(WhaleTargeter::singleton), *this,
                        "WhaleTargeter.singleton"))
        return;
    Trgtwhale = WhaleTargeter::singleton->getNextTarget();
    noShotSeconds = 0.0f;
    if (harpoon) harpoon->SetTarget(Trgtwhale.get());
}

void WhalerAI::WatchForAShot() {
    WhaleBehaviour* whale = Trgtwhale.get();
    if (!whale || !harpoon || harpoon->isPulling()) return;
    // The gun fires only at a whale its sight holds; pointing at one is not enough.
    if (harpoon->whaleInRange) {
        noShotSeconds = 0.0f;
        return;
    }
    const Health* whaleHealth = whale->GetComponent<Health>();
    const bool strikable =
        whale->isOnSurface && !whale->isTied() && (!whaleHealth || !whaleHealth->isDead()) &&
        Vector3::Distance(transform().position(), whale->transform().position()) <= strikeReach;
    if (!strikable) return;
    noShotSeconds += Time::deltaTime();
    if (noShotSeconds < noShotLimit) return;
    Log::Debug("Whaler \"", name(), "\" gives up \"", whale->name(),
               "\": its sight never holds it");
    TakeNextWhale();
}

void WhalerAI::EnoughFish() {
    auto* steering = dynamic_cast<NavMeshVehicle*>(ai.get());
    if (!missing_.Check(steering != nullptr, *this, "NavMeshVehicle")) return;
    // With the player's ship gone the mission is lost and there is nobody to
    // run from: the catch stays on board where it was taken.
    if (!PlayerShip()) return;
    steering_ = steering;
    escapeTarget_ = escapePoint ? steering->Escape(escapePoint->position()) : steering->Escape();
    startingPos = transform().position();
    returnToBase = true;
    Log::Debug("Whaler \"", name(), "\" runs for open water");
}

GameObject* WhalerAI::PlayerShip() {
    GameManager* manager = GameManager::instance.get();
    if (!missing_.Check(manager != nullptr, *this, "GameManager.instance")) return nullptr;
    return manager->playerObject.get();
}

void WhalerAI::EscapeCheck() {
    const Vector3 here = transform().position();
    // At the sea's edge there is no farther to run, however short the run was.
    const float reach =
        kEscapeReach + (steering_ && steering_->nav ? steering_->nav->stoppingDistance : 0.0f);
    const bool farEnough = Vector3::Distance(startingPos, here) > whaleTakeDistance ||
                           GlobalFunctions::DistanceOnHorizontalPlane(here, escapeTarget_) <= reach;
    if (!farEnough) return;
    const GameObject* player = PlayerShip();
    if (player && Vector3::Distance(here, player->transform().position()) <= whaleTakePlyrDstnc)
        return;
    LeaveWithCatch();
}

void WhalerAI::LeaveWithCatch() {
    left_ = true;
    // Gone without a death: a shot landing later in this frame must not
    // count it once more as destroyed, nor drop the whales it took.
    if (health) {
        if (GameManager* manager = GameManager::instance.get())
            health->onDie.RemoveListener(manager, &GameManager::WhalerDestroyed);
        health->onDie.RemoveListener(this, &WhalerAI::ReleaseFish);
    }
    int taken = 0;
    for (WhaleBehaviour* whale : TiedWhales()) {
        // One that bled to death on board was counted by its own death.
        const Health* whaleHealth = whale->GetComponent<Health>();
        if (whaleHealth && !whaleHealth->isDead()) ++taken;
        whale->Die();
    }
    if (GameManager* manager = GameManager::instance.get()) {
        manager->FishTakenAway(taken);
    } else {
        missing_.Check(false, *this, "GameManager.instance");
    }
    Log::Debug("Whaler \"", name(), "\" left with ", taken, " whales");
    Destroy(gameObject());
}

void WhalerAI::ReleaseFish() {
    for (WhaleBehaviour* whale : TiedWhales()) whale->UnTie();
}

std::vector<WhaleBehaviour*>& WhalerAI::TiedWhales() {
    // Collected first: untying a whale changes the tree being walked.
    tied_.clear();
    gameObject().GetComponentsInChildren(tied_, true);
    return tied_;
}

}  // namespace Brinora
