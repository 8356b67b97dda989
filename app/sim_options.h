#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the headless runner was asked to do.
struct SimOptions {
    std::string scene;  // empty: the first scene of the build, where a launch starts
    // A language file's name, loaded before the scene so the report's names are
    // localised; empty: the one chosen before, else the language scene asks.
    std::string language = "English";
    long long frames = 1;
    double minutes = 0.0;    // more than 0: play this long instead of --frames
    std::string script;      // player actions, run before the frames
    std::string scriptFile;  // a file of player actions, instead of `script`
    double frameSeconds = 0.02;
    std::string dataDir;     // empty: the usual data directory
    std::string contentDir;  // empty: the installed content, or $OVELA_CONTENT_DIR
    std::string clock;       // empty: the system clock; else the fixed clock's start
    std::uint32_t seed = 1;
    bool dumpStore = false;
    bool dumpMission = false;
    bool bot = false;   // play the mission with the scripted player until it is decided
    bool idle = false;  // play the mission with nobody at the controls until it is decided
    // Write the upgrade levels the balance assumes for --scene before loading.
    bool assumedUpgrades = false;
    // Play the whole game from a first launch with the campaign player.
    bool campaign = false;
    double hours = 40.0;  // the campaign's cap of game time
    bool verbose = false;
    std::vector<std::string> setInts;  // "KEY=VALUE", written before the scene loads
};

// Parses the command line. On --help or an error it prints what it must and
// returns the exit code to end with.
struct SimParse {
    SimOptions options;
    std::optional<int> exitCode;
};
SimParse ParseSimOptions(int argc, char** argv);
