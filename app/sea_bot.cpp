#include "app/sea_bot.h"

#include "app/json_text.h"
#include "app/mission_report.h"
#include "content/sea/vessel_templates.h"
#include "frontend/localization_manager.h"
#include "mission/game_manager.h"
#include "mission/health.h"
#include "mission/result_screen.h"
#include "mission/whale_behaviour.h"
#include "mission/whale_healer.h"
#include "mission/whale_targeter.h"
#include "mission/whaler_ai.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ship/player_missile_launcher.h"
#include "ship/targeter.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

// A whaler this close to a whale is hunting it: the fight is there.
constexpr float kHuntedReach = 120.0f;
// Closer than this to its goal the ship idles, so it does not circle it.
constexpr float kArrived = 8.0f;

float Flat(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vector2 Toward(Vector3 from, Vector3 to) {
    const Vector2 d{to.x - from.x, to.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 1e-3f ? Vector2{d.x / length, d.y / length} : Vector2{};
}

bool Living(const Component& component) {
    const Health* health = component.GetComponent<Health>();
    return !health || !health->isDead();
}

// The whale nearest any whaler; without whalers near, the hurt whale nearest
// the ship; nullptr when neither.
const Brinora::WhaleBehaviour* HuntedWhale(Vector3 ship, bool& nearWhaler) {
    nearWhaler = false;
    const Brinora::WhaleTargeter* register_ = Brinora::WhaleTargeter::singleton.get();
    if (!register_) return nullptr;
    std::vector<Brinora::WhalerAI*> whalers;
    GameObject::FindObjectsOfType(whalers);
    const Brinora::WhaleBehaviour* best = nullptr;
    float bestDistance = kHuntedReach;
    for (const auto& whale : register_->whales) {
        if (!whale || !Living(*whale)) continue;
        for (const Brinora::WhalerAI* whaler : whalers) {
            if (!Living(*whaler)) continue;
            const float d = Flat(whaler->transform().position(), whale->transform().position());
            if (d < bestDistance) {
                bestDistance = d;
                best = whale.get();
            }
        }
    }
    if (best) {
        nearWhaler = true;
        return best;
    }
    bestDistance = std::numeric_limits<float>::max();
    for (const auto& whale : register_->whales) {
        if (!whale || !Living(*whale)) continue;
        const Health* health = whale->GetComponent<Health>();
        if (!health || health->currHealth >= health->maxHealth) continue;
        const float d = Flat(ship, whale->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = whale.get();
        }
    }
    return best;
}

const Transform* NearestHealer(Vector3 from) {
    std::vector<Brinora::WhaleHealer*> healers;
    GameObject::FindObjectsOfType(healers);
    const Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Brinora::WhaleHealer* healer : healers) {
        const float d = Flat(from, healer->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = &healer->transform();
        }
    }
    return best;
}

const Transform* NearestEnemy(Vector3 from) {
    const Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* vessel : GameObject::FindGameObjectsWithTag(VesselNames::EnemyTag)) {
        const Health* health = vessel->GetComponent<Health>();
        if (!health || health->isDead()) continue;
        const float d = Flat(from, vessel->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = &vessel->transform();
        }
    }
    return best;
}

bool MissileLocked(const GameObject& ship) {
    for (const auto* launcher : ship.GetComponentsInChildren<Brinora::PlayerMissileLauncher>()) {
        const auto* sight = launcher->GetComponent<Brinora::Targeter>();
        if (sight && sight->target() && sight->getTargetLockStrength() <= 0.0f) return true;
    }
    return false;
}

}  // namespace

SeaBot::Choice SeaBot::Think() {
    Choice choice;
    const GameObject* ship = GameObject::FindWithTag(Tags::Player);
    if (!ship) return choice;
    const Vector3 at = ship->transform().position();
    bool nearWhaler = false;
    if (const auto* whale = HuntedWhale(at, nearWhaler)) {
        const Vector3 goal = whale->transform().position();
        // A hurt whale with no whaler on it is best helped by bringing the
        // fight to a healer it can reach.
        const Transform* healer = nearWhaler ? nullptr : NearestHealer(goal);
        const Vector3 target = healer ? healer->position() : goal;
        if (Flat(at, target) > kArrived) choice.steer = Toward(at, target);
        choice.steeringFor = healer ? "healer" : "whale";
    }
    if (const Transform* enemy = NearestEnemy(at)) choice.aim = Toward(at, enemy->position());
    choice.fireMissile = MissileLocked(*ship);
    return choice;
}

SeaBot::Choice SeaBot::Act() {
    const Choice choice = Think();
    Input::SetAxis(InputNames::Horizontal, choice.steer.x);
    Input::SetAxis(InputNames::Vertical, choice.steer.y);
    Input::SetAxis(InputNames::AimX, choice.aim.x);
    Input::SetAxis(InputNames::AimY, choice.aim.y);
    // A press and a release before the frame: the launcher sees one press.
    if (choice.fireMissile) {
        Input::SetButtonDown(InputNames::Missile);
        Input::SetButtonUp(InputNames::Missile);
    }
    return choice;
}

BotRun PlayWithBot(SimSession& session, long long maxFrames) {
    SeaBot bot;
    BotRun run;
    const double start = Time::timeAsDouble();
    for (long long frame = 0; frame < maxFrames; ++frame) {
        const GameManager* manager = GameManager::instance.get();
        if (!manager || manager->decided()) break;
        bot.Act();
        session.RunFrames(1);
    }
    run.seconds = Time::timeAsDouble() - start;
    if (const GameManager* manager = GameManager::instance.get()) run.decided = manager->decided();
    if (const ResultScreen* results = ResultScreen::instance.get(); results && run.decided)
        run.won = results->RsltStrng == LocalizationManager::Localize("successful");
    return run;
}

std::string BotReportJson(const BotRun& run) {
    const char* decision = !run.decided ? "undecided" : run.won ? "won" : "lost";
    std::string json = "{\"scene\": " + JsonQuoted(SceneManager::activeSceneName()) +
                       ", \"decision\": \"" + decision + "\"";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", run.seconds);
    json += std::string(", \"seconds\": ") + seconds;
    if (const ResultScreen* results = ResultScreen::instance.get()) {
        json += ", \"scores\": {\"zovDamage\": " + std::to_string(results->NumZOVDmg) +
                ", \"whalesTreated\": " + std::to_string(results->NumTreatedWhales) +
                ", \"whalesLost\": " + std::to_string(results->NumWhalesLost) + "}";
    }
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, MissionStateHash());
    return json + ", \"hash\": \"" + hash + "\"}";
}
