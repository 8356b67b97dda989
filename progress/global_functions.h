#pragma once

#include <string>
#include <string_view>

struct Vector3;

// Accessors over the progress store, so every reader of a key agrees on its
// name and its default, plus two small geometry helpers the mission shares.
// Holds no state of its own; the keys are those of StoreKeys.
class GlobalFunctions {
public:
    GlobalFunctions() = delete;

    // Stores the current time under `opName`.
    static void SetLastTime(std::string_view opName);
    // Seconds since the time stored under `opName`: about 6.4e10 for an absent
    // key, negative if the clock was set back. Timers subtract it from their interval.
    static float GetRemainingTime(std::string_view opName);

    static void SetLastFishingTime();
    static float GetRemainingFishingTime();
    static void SetLastBrnchCreationTime();
    static float GetRemainingBranchTime();
    static void SetLastMarketingTime();
    static float GetRemainingMarketingTime();
    static void SetLastNewSpotTime();
    static float GetRemainingNewSpotTime();
    static void SetLastMnthTime();
    static float GetRemainingMnthTime();

    static void ChangeWhalePopulation(int regionInd, int newVal);
    // -5 when nothing is stored: the ocean keeps its population from the scene.
    static int GetWhalePopulation(int regionInd);

    static void EstablishZOV(int regionInd);
    static void DemolishZOV(int regionInd);
    static bool IsZOVPresent(int regionInd);
    static bool IsZOVDemolished(int regionInd);
    static void EstablishOvela(int regionInd);
    static bool IsOvelaPresent(int regionInd);

    // Stores the operation's identifier (empty for none), then stamps the time.
    static void SetLastOperation(std::string_view name, int regionInd);
    static std::string GetLastOperation(int regionInd);
    static float GetOvelaOpTime(int regionInd);

    static void SetWhaleReserves(int amount);
    static int GetWhaleReserves();

    // Number of the next ocean mission, 1 before any is won.
    static int GetProgress();
    static void IncreaseProgressLevel();

    static int GetWhalesSaved();
    static void AddWhalesSaved(int number);
    static int GetWhalesLost();
    static void AddWhalesLost(int num);
    static int GetZORODamage();
    static void AddZORODamage(int num);
    static int GetTotalZOROBanScore();
    static void AddTotalZOROBanScore(int num);

    // Stores twice the total ban score per hour since the game was first started,
    // counting at least one hour.
    static void SetZOROBanTimeScore();
    static int GetZOROBanTimeScore();
    // Stamps the first start of play; later calls keep the first stamp.
    static void SetGameStartTime();

    static bool RangerRegistered();
    static void RegisterRanger();

    // |dx| + |dz|: a cheap distance on the sea surface, height ignored. Not the
    // straight-line distance.
    static float DistanceOnHorizontalPlane(Vector3 pointA, Vector3 pointB);
    // `angle` in degrees brought into -180..180; exactly -180 and 180 stay as they are.
    static float Wrap180(float angle);
};
