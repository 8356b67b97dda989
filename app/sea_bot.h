#pragma once

#include "app/sim_session.h"
#include "platform/math.h"

#include <string>

// A competent scripted player for the headless runner. Each frame it reads
// the sea and sets the controls a player's thumbs would: it steers for the
// hunted whale (the whale nearest any whaler, else the nearest hurt one),
// and while no whaler is near draws the fight toward the nearest healer; it
// points the guns' aim stick at the nearest enemy vessel and fires a missile
// once the launcher's sight has locked.
class SeaBot {
public:
    // What the bot chose this frame, for tests and the report.
    struct Choice {
        Vector2 steer;             // the move stick, world x and z
        Vector2 aim;               // the aim stick, world x and z; zero holds fire
        bool fireMissile = false;  // the sight holds a complete lock
        std::string steeringFor;   // "whale", "healer" or "" when idle
    };

    // Reads the scene; changes nothing.
    static Choice Think();
    // Thinks and holds the controls for the next frame.
    Choice Act();
};

// How a mission played by the bot ended.
struct BotRun {
    bool decided = false;
    bool won = false;
    double seconds = 0.0;  // mission time played
};

// Plays the loaded mission with the bot until it is decided or `maxFrames`
// frames have run (counted in frames, so a paused mission still ends).
BotRun PlayWithBot(SimSession& session, long long maxFrames);
// The run as JSON: the decision, the result panel's scores and the mission hash.
std::string BotReportJson(const BotRun& run);
