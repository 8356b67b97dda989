#pragma once

#include "app/sim_session.h"
#include "mission/game_manager.h"
#include "platform/math.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class Health;
class Transform;
namespace Brinora {
class WhalerAI;
class WhaleHealer;
}  // namespace Brinora

// A competent scripted player for the headless runner. Each frame it reads
// what the screen shows (every whale and whaler on the HUD's markers, the
// company's other vessels once they are near enough to be in view) and sets
// the controls a player's thumbs would: the move stick toward the whaler it
// fights, circling it inside gun range, and away from a destroyer's
// broadside it has no business in; the aim stick at the nearest whaler in
// reach (else the nearest vessel in reach); the missile button once the
// sight has locked. Without a whaler at sea it waits by the hurt whale's
// healer, where the next fight is worth having.
//
// Caught on a shore, or pushing a vessel bow to bow so the hull cannot
// turn, it does what a person does: it notices that the ship has not gone
// the way it is steered for a few seconds and backs off astern for a
// moment before steering on.
//
// Like a person it is a little late and a little off: it looks up every few
// tenths of a second and its aim wanders by a few degrees, both drawn from
// its own seed, so runs on different seeds play out differently.
class SeaBot {
public:
    // What the bot chose this frame, for tests and the report.
    struct Choice {
        Vector2 steer;             // the move stick, world x and z
        Vector2 aim;               // the aim stick, world x and z; zero holds fire
        bool fireMissile = false;  // the sight holds a complete lock
        std::string steeringFor;   // "whaler", "healer" or "" when idle
    };

    explicit SeaBot(std::uint32_t seed = 1);

    // Reads the scene and decides; changes nothing in it.
    Choice Think();
    // Thinks and holds the controls for the next frame.
    Choice Act();
    // Whether the bot is backing off astern to free the hull.
    bool backingOff() const { return backOffLeft_ > 0.0f; }

private:
    const Brinora::WhalerAI* WhalerToFight(Vector3 ship);
    const Transform* NearestInReach(Vector3 ship);
    Vector2 AwayFromBroadsides(Vector3 ship);
    const Transform* HealerForHurtWhale(Vector3 ship);
    void LookUp();
    // Counts the seconds the ship makes no way along `steer`; true on the
    // frames the travel sense is to be switched (to back off, and back).
    bool SwitchSenseToUnstick(Vector2 steer);

    std::mt19937 random_;
    float nextLook_ = 0.0f;   // mission seconds at which the bot looks again
    float aimWobble_ = 0.0f;  // degrees the aim is off this look
    float circleSense_ = 1.0f;
    float stuckFor_ = 0.0f;     // seconds without way along the steered course
    float backOffLeft_ = 0.0f;  // seconds still to go astern
    // Scratch lists, kept so a frame of play allocates nothing.
    std::vector<Brinora::WhalerAI*> whalers_;
    std::vector<Health*> vessels_;
    std::vector<Brinora::WhaleHealer*> healers_;
};

// How a mission played by the bot ended, whoever decided it.
struct BotRun {
    bool decided = false;
    bool won = false;
    MissionRule rule = MissionRule::Undecided;
    double seconds = 0.0;  // the mission's own seconds, to its decision
};

// Plays the loaded mission with the bot until it is decided or `maxFrames`
// frames have run (counted in frames, so a paused mission still ends).
BotRun PlayWithBot(SimSession& session, long long maxFrames, std::uint32_t seed = 1);
// Plays the loaded mission with nobody at the controls, the same way.
BotRun PlayIdle(SimSession& session, long long maxFrames);
// The run as JSON: the decision, the rule that made it, the mission's
// seconds, the result panel's scores and the mission hash.
std::string BotReportJson(const BotRun& run);
