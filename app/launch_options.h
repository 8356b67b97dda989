#pragma once

#include "engine/desktop/desktop_game.h"

#include <optional>
#include <string>

// What the player asked of the game on its command line.
struct LaunchOptions {
    DesktopSettings desktop;
    std::string scene;       // empty: the first scene of the build, where a launch starts
    std::string dataDir;     // empty: the usual data directory
    std::string contentDir;  // empty: the installed content, or $OVELA_CONTENT_DIR
    std::string language;    // empty: the one chosen before, else the language scene asks
    bool verbose = false;
};

struct LaunchParse {
    LaunchOptions options;
    std::optional<int> exitCode;  // set on --help or a bad flag
};
LaunchParse ParseLaunchOptions(int argc, char** argv);
