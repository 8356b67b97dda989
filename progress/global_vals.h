#pragma once

// Values shared between scenes for the lifetime of the process. Never stored:
// each launch starts from these.
class GlobalVals {
public:
    // Scenes of the build that are not ocean missions (splash, language choice,
    // opening, management map); every scene after them is "Ocean " + number.
    static constexpr int totalNonOceanScenes = 4;
    // Stands for "no ocean" in LastWhaledOcean.
    static constexpr int kNoOcean = -1;
    // Region index of the ocean whose mission was bought last; the mission bans
    // the rival from it when won. kNoOcean until the map sets it, so a mission
    // started straight from the command line or a test bans nothing.
    static inline int LastWhaledOcean = kNoOcean;
    // Balance at which the rival has won: the management view then shows the defeat.
    static inline int ZOVWinBankBalance = 80000;

    GlobalVals() = delete;
};
