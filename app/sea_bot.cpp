#include "app/sea_bot.h"

#include "app/json_text.h"
#include "app/mission_report.h"
#include "app/process_signals.h"
#include "app/screen_taps.h"
#include "content/sea/ocean_table.h"
#include "content/sea/vessel_templates.h"
#include "frontend/tutorial.h"
#include "mission/destroyer_ai.h"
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
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "ship/player_missile_launcher.h"
#include "ship/targeter.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace {

// Just inside the player's guns' 50 m: beyond it a shot is wasted.
constexpr float kGunReach = 48.0f;
// The bot circles the whaler it fights at this distance: close enough that a
// wandering aim still finds the hull, far enough to keep turning round it.
constexpr float kCircleDistance = 22.0f;
// What the follow camera shows around the ship: the company's vessels are
// seen from here in, whalers anywhere through their markers.
constexpr float kInView = 70.0f;
// A destroyer's broadside reaches 45 m; closer than this it is worth
// turning away unless a whaler is within reach.
constexpr float kBroadsideReach = 42.0f;
constexpr float kAvoidWeight = 1.2f;
// A whaler running with a whale is worth this many metres of detour: it is
// about to leave with the catch.
constexpr float kEscapeUrgency = 120.0f;
// Metres kept between an island's shore and the ship's course: half a hull and a margin.
constexpr float kShoreClearance = 10.0f;
// Islands farther ahead than this are not in the way yet.
constexpr float kLookAhead = 60.0f;
// Metres inside the sea's edge at which the ship turns back in.
constexpr float kEdgeMargin = 25.0f;
// Closer than this to its goal the ship idles, so it does not circle it.
constexpr float kArrived = 8.0f;
// A person's reaction and aim: looks every 0.25 to 0.5 s, off by up to 5 degrees.
constexpr float kLookMin = 0.25f;
constexpr float kLookMax = 0.5f;
constexpr float kAimError = 5.0f;
// A ship held for this long by a shore or a hull it pushes backs off.
constexpr float kStuckSeconds = 4.0f;
constexpr float kMakingWay = 1.5f;        // metres per second: slower is parked
constexpr float kOffCourseCosine = 0.5f;  // more than 60 degrees off its course
constexpr float kTurning = 0.05f;         // radians per second: slower is not turning
constexpr float kBackOffSeconds = 2.5f;

float Flat(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vector2 Unit(Vector2 d) {
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 1e-3f ? Vector2{d.x / length, d.y / length} : Vector2{};
}

Vector2 Toward(Vector3 from, Vector3 to) { return Unit({to.x - from.x, to.z - from.z}); }

Vector2 Turned(Vector2 d, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

bool Living(const Component& component) {
    const Health* health = component.GetComponent<Health>();
    return !health || !health->isDead();
}

// Sails round the islands of the ocean being played (the player sees them)
// instead of running aground on the way to `goal`: with an island in the
// way it heads along the tangent past its shore, on the side nearer the
// course; far off that is a small turn, close in it follows the shore. Near
// the sea's edge it turns back in, as the out-of-area warning asks.
Vector2 OnOpenWater(Vector3 ship, Vector3 goal, Vector2 steer) {
    const OceanRow* row = FindOceanRow(SceneManager::activeSceneName());
    if (!row || (steer.x == 0.0f && steer.y == 0.0f)) return steer;
    const float toGoal = Flat(ship, goal);
    const IslandLayout* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const IslandLayout& island : row->islands) {
        const float clear = island.radius + kShoreClearance;
        const Vector2 rel{island.centre.x - ship.x, island.centre.z - ship.z};
        const float along = rel.x * steer.x + rel.y * steer.y;
        const float across = std::abs(steer.x * rel.y - steer.y * rel.x);
        const float distance = std::sqrt(rel.x * rel.x + rel.y * rel.y);
        const bool inTheWay =
            along > 0.0f && along < std::min(toGoal, kLookAhead) + clear && across < clear;
        if (inTheWay && distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &island;
        }
    }
    if (nearest) {
        const float clear = nearest->radius + kShoreClearance;
        const Vector2 rel = Toward(ship, nearest->centre);
        const float side = steer.x * rel.y - steer.y * rel.x > 0.0f ? -1.0f : 1.0f;
        // The tangent's angle off the centre, a right angle once inside the clearance.
        const float off = std::asin(std::min(1.0f, clear / std::max(nearestDistance, 1e-3f)));
        steer = Turned(rel, side * off * 180.0f / std::numbers::pi_v<float>);
    }
    const float edge = row->seaSize * 0.5f - kEdgeMargin;
    if (std::abs(ship.x) > edge || std::abs(ship.z) > edge) steer = Toward(ship, {});
    return steer;
}

bool MissileLocked(const GameObject& ship) {
    for (const auto* launcher : ship.GetComponentsInChildren<Brinora::PlayerMissileLauncher>()) {
        const auto* sight = launcher->GetComponent<Brinora::Targeter>();
        if (sight && sight->target() && sight->getTargetLockStrength() <= 0.0f) return true;
    }
    return false;
}

}  // namespace

SeaBot::SeaBot(std::uint32_t seed) : random_(seed) {
    circleSense_ = std::uniform_int_distribution<int>(0, 1)(random_) ? 1.0f : -1.0f;
}

// The whaler nearest the ship, one running with its catch counted nearer.
const Brinora::WhalerAI* SeaBot::WhalerToFight(Vector3 ship) {
    whalers_.clear();
    GameObject::FindObjectsOfType(whalers_);
    const Brinora::WhalerAI* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (const Brinora::WhalerAI* whaler : whalers_) {
        if (!Living(*whaler)) continue;
        float cost = Flat(ship, whaler->transform().position());
        if (whaler->returnToBase) cost -= kEscapeUrgency;
        if (cost < bestCost) {
            bestCost = cost;
            best = whaler;
        }
    }
    return best;
}

// What the guns should point at: the nearest whaler within reach, else the
// nearest of the company's vessels within reach; nullptr when none is.
const Transform* SeaBot::NearestInReach(Vector3 ship) {
    const Transform* best = nullptr;
    float bestDistance = kGunReach;
    for (const Brinora::WhalerAI* whaler : whalers_) {
        if (!Living(*whaler)) continue;
        const float d = Flat(ship, whaler->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = &whaler->transform();
        }
    }
    if (best) return best;
    bestDistance = kGunReach;
    for (const Health* vessel : vessels_) {
        if (vessel->isDead() || !vessel->gameObject().CompareTag(VesselNames::EnemyTag)) continue;
        const float d = Flat(ship, vessel->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = &vessel->transform();
        }
    }
    return best;
}

// A push away from every destroyer in view whose broadside could reach.
Vector2 SeaBot::AwayFromBroadsides(Vector3 ship) {
    Vector2 away{};
    for (const Health* vessel : vessels_) {
        if (vessel->isDead() || !vessel->GetComponent<Brinora::DestroyerAI>()) continue;
        const float d = Flat(ship, vessel->transform().position());
        if (d >= kBroadsideReach) continue;
        const Vector2 from = Toward(vessel->transform().position(), ship);
        const float weight = kAvoidWeight * (1.0f - d / kBroadsideReach);
        away = {away.x + from.x * weight, away.y + from.y * weight};
    }
    return away;
}

// The healer nearest the hurt whale nearest the ship, or nullptr.
const Transform* SeaBot::HealerForHurtWhale(Vector3 ship) {
    const Brinora::WhaleTargeter* register_ = Brinora::WhaleTargeter::singleton.get();
    if (!register_) return nullptr;
    const Brinora::WhaleBehaviour* hurt = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& whale : register_->whales) {
        if (!whale || !Living(*whale)) continue;
        const Health* health = whale->GetComponent<Health>();
        if (!health || health->currHealth >= health->maxHealth) continue;
        const float d = Flat(ship, whale->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            hurt = whale.get();
        }
    }
    if (!hurt) return nullptr;
    healers_.clear();
    GameObject::FindObjectsOfType(healers_);
    const Transform* best = nullptr;
    bestDistance = std::numeric_limits<float>::max();
    for (const Brinora::WhaleHealer* healer : healers_) {
        const float d = Flat(hurt->transform().position(), healer->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = &healer->transform();
        }
    }
    return best;
}

void SeaBot::LookUp() {
    const float now = Time::time();
    if (now < nextLook_) return;
    nextLook_ = now + std::uniform_real_distribution<float>(kLookMin, kLookMax)(random_);
    aimWobble_ = std::uniform_real_distribution<float>(-kAimError, kAimError)(random_);
}

SeaBot::Choice SeaBot::Think() {
    Choice choice;
    const GameObject* ship = GameObject::FindWithTag(Tags::Player);
    if (!ship) return choice;
    LookUp();
    const Vector3 at = ship->transform().position();
    vessels_.clear();
    GameObject::FindObjectsOfType(vessels_);
    // Only what the camera shows: vessels in view, whalers by their markers.
    std::erase_if(vessels_, [&](const Health* v) {
        return !v->gameObject().CompareTag(VesselNames::EnemyTag) ||
               Flat(at, v->transform().position()) > kInView;
    });

    if (const Brinora::WhalerAI* whaler = WhalerToFight(at)) {
        const Vector3 where = whaler->transform().position();
        const float d = Flat(at, where);
        const Vector2 in = Toward(at, where);
        Vector2 steer = in;
        if (d < kCircleDistance * 1.5f) {
            // Round it, drawn in or pushed out toward the circle: the hull
            // keeps moving, so it keeps turning, and a gun always bears.
            const Vector2 round{-in.y * circleSense_, in.x * circleSense_};
            const float pull = (d - kCircleDistance) / kCircleDistance;
            steer = Unit({round.x + in.x * pull, round.y + in.y * pull});
        }
        // The whaler's fight first: the broadside is dodged only when the
        // whaler is out of reach anyway.
        if (d > kGunReach) {
            const Vector2 away = AwayFromBroadsides(at);
            steer = Unit({steer.x + away.x, steer.y + away.y});
        }
        choice.steer = OnOpenWater(at, where, steer);
        choice.steeringFor = "whaler";
    } else if (const Transform* healer = HealerForHurtWhale(at)) {
        if (Flat(at, healer->position()) > kArrived)
            choice.steer = OnOpenWater(at, healer->position(), Toward(at, healer->position()));
        choice.steeringFor = "healer";
    }
    if (const Transform* enemy = NearestInReach(at))
        choice.aim = Turned(Toward(at, enemy->position()), aimWobble_);
    choice.fireMissile = MissileLocked(*ship);
    return choice;
}

bool SeaBot::SwitchSenseToUnstick(Vector2 steer) {
    const float dt = Time::deltaTime();
    if (backOffLeft_ > 0.0f) {
        backOffLeft_ -= dt;
        return backOffLeft_ <= 0.0f;  // ahead again
    }
    const GameObject* ship = GameObject::FindWithTag(Tags::Player);
    const Rigidbody* body = ship ? ship->GetComponent<Rigidbody>() : nullptr;
    if (!body || (steer.x == 0.0f && steer.y == 0.0f)) {
        stuckFor_ = 0.0f;
        return false;
    }
    // Held: it hardly moves, or it is far off its course and does not turn.
    const Vector3 velocity = body->velocity();
    const Vector2 course = Unit(steer);
    const Vector3 bow = ship->transform().forward();
    const Vector2 heading = Unit({bow.x, bow.z});
    const bool parked = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z) < kMakingWay;
    const bool offCourse = heading.x * course.x + heading.y * course.y < kOffCourseCosine;
    const bool notTurning = std::abs(body->angularVelocity().y) < kTurning;
    if (!parked && !(offCourse && notTurning)) {
        stuckFor_ = 0.0f;
        return false;
    }
    stuckFor_ += dt;
    if (stuckFor_ < kStuckSeconds) return false;
    stuckFor_ = 0.0f;
    backOffLeft_ = kBackOffSeconds;
    return true;
}

SeaBot::Choice SeaBot::Act() {
    const Choice choice = Think();
    // A press and a release before the frame: the ship sees one tap.
    if (SwitchSenseToUnstick(choice.steer)) {
        Input::SetButtonDown(InputNames::Dir);
        Input::SetButtonUp(InputNames::Dir);
    }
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

namespace {

template <class EachFrame>
BotRun Play(SimSession& session, long long maxFrames, EachFrame&& eachFrame) {
    BotRun run;
    for (long long frame = 0; frame < maxFrames; ++frame) {
        const GameManager* manager = GameManager::instance.get();
        if (!manager || manager->decided() || ProcessSignals::StopRequested()) break;
        eachFrame();
        session.RunFrames(1);
    }
    if (const GameManager* manager = GameManager::instance.get()) {
        run.decided = manager->decided();
        run.rule = manager->decidedBy();
        run.won = run.rule == MissionRule::Won;
        run.seconds = manager->missionSeconds();
    }
    return run;
}

}  // namespace

BotRun PlayWithBot(SimSession& session, long long maxFrames, std::uint32_t seed) {
    SeaBot bot(seed);
    std::vector<Tutorial*> tutorials;
    return Play(session, maxFrames, [&] {
        // A first mission opens on the controls tutorial, which holds the sea
        // still until a player has read it through, step by step.
        if (const Button* next = ScreenTaps::TutorialButton(tutorials)) {
            ScreenTaps::Tap(next->gameObject());
            return;
        }
        bot.Act();
    });
}

BotRun PlayIdle(SimSession& session, long long maxFrames) {
    return Play(session, maxFrames, [] {});
}

std::string BotReportJson(const BotRun& run) {
    const char* decision = !run.decided ? "undecided" : run.won ? "won" : "lost";
    std::string json = "{\"scene\": " + JsonQuoted(SceneManager::activeSceneName()) +
                       ", \"decision\": \"" + decision + "\"";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", run.seconds);
    json += ", \"rule\": " + JsonQuoted(MissionRuleName(run.rule));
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
