#include "progress/global_functions.h"

#include "platform/device.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/prefs.h"
#include "progress/stored_time.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

std::string RegionKey(std::string_view prefix, int regionInd) {
    return std::string(prefix) + std::to_string(regionInd);
}

bool IsFlagSet(std::string_view key) { return Prefs::Current().GetInt(key, 0) == 1; }

// Counters wrap at 32 bits like the store's integers instead of overflowing.
void AddToCounter(std::string_view key, int amount) {
    const auto sum = static_cast<std::uint32_t>(Prefs::Current().GetInt(key, 0)) +
                     static_cast<std::uint32_t>(amount);
    Prefs::Current().SetInt(key, static_cast<std::int32_t>(sum));
}

double ElapsedSeconds(std::string_view key) {
    const StoredTime point = StoredTime::Load(key);
    const double elapsed = point.SecondsUntil(Clock::Current().Now());
    if (Log::DebugEnabled()) {  // Describe() formats a date: only when someone reads it
        Log::Debug("Stored time ", point.Describe());
        Log::Debug(key, ": ", elapsed, " s elapsed");
    }
    return elapsed;
}

}  // namespace

void GlobalFunctions::SetLastTime(std::string_view opName) {
    Prefs::Current().SetString(opName, StoredTime::FromInstant(Clock::Current().Now()).ToText());
}

float GlobalFunctions::GetRemainingTime(std::string_view opName) {
    return static_cast<float>(ElapsedSeconds(opName));
}

void GlobalFunctions::SetLastFishingTime() { SetLastTime("LastFishingTime"); }
float GlobalFunctions::GetRemainingFishingTime() { return GetRemainingTime("LastFishingTime"); }
void GlobalFunctions::SetLastBrnchCreationTime() { SetLastTime("LastBranchTime"); }
float GlobalFunctions::GetRemainingBranchTime() { return GetRemainingTime("LastBranchTime"); }
void GlobalFunctions::SetLastMarketingTime() { SetLastTime("LastMarketingTime"); }
float GlobalFunctions::GetRemainingMarketingTime() { return GetRemainingTime("LastMarketingTime"); }
void GlobalFunctions::SetLastNewSpotTime() { SetLastTime("LastSpotTime"); }
float GlobalFunctions::GetRemainingNewSpotTime() { return GetRemainingTime("LastSpotTime"); }
void GlobalFunctions::SetLastMnthTime() { SetLastTime("LastMonthTime"); }
float GlobalFunctions::GetRemainingMnthTime() { return GetRemainingTime("LastMonthTime"); }

void GlobalFunctions::ChangeWhalePopulation(int regionInd, int newVal) {
    Prefs::Current().SetInt(RegionKey("Whales", regionInd), newVal);
}

int GlobalFunctions::GetWhalePopulation(int regionInd) {
    return Prefs::Current().GetInt(RegionKey("Whales", regionInd), -5);
}

void GlobalFunctions::EstablishZOV(int regionInd) {
    Prefs::Current().SetInt(RegionKey("ZOVPresence", regionInd), 1);
}

void GlobalFunctions::DemolishZOV(int regionInd) {
    Prefs::Current().SetInt(RegionKey("ZOVBanned", regionInd), 1);
}

bool GlobalFunctions::IsZOVPresent(int regionInd) {
    return IsFlagSet(RegionKey("ZOVPresence", regionInd));
}

bool GlobalFunctions::IsZOVDemolished(int regionInd) {
    return IsFlagSet(RegionKey("ZOVBanned", regionInd));
}

void GlobalFunctions::EstablishOvela(int regionInd) {
    Prefs::Current().SetInt(RegionKey("OvelaPresence", regionInd), 1);
}

bool GlobalFunctions::IsOvelaPresent(int regionInd) {
    return IsFlagSet(RegionKey("OvelaPresence", regionInd));
}

void GlobalFunctions::SetLastOperation(std::string_view name, int regionInd) {
    Prefs::Current().SetString(RegionKey("Operation", regionInd), name);
    SetLastTime(RegionKey("OperationTime", regionInd));
}

std::string GlobalFunctions::GetLastOperation(int regionInd) {
    return Prefs::Current().GetString(RegionKey("Operation", regionInd), "");
}

float GlobalFunctions::GetOvelaOpTime(int regionInd) {
    return GetRemainingTime(RegionKey("OperationTime", regionInd));
}

void GlobalFunctions::SetWhaleReserves(int amount) {
    Prefs::Current().SetInt("WhaleReserves", amount);
}

int GlobalFunctions::GetWhaleReserves() { return Prefs::Current().GetInt("WhaleReserves", 100); }

int GlobalFunctions::GetProgress() { return Prefs::Current().GetInt("Progress", 1); }

void GlobalFunctions::IncreaseProgressLevel() {
    const auto next = static_cast<std::uint32_t>(GetProgress()) + 1u;
    Prefs::Current().SetInt("Progress", static_cast<std::int32_t>(next));
}

int GlobalFunctions::GetWhalesSaved() { return Prefs::Current().GetInt("TotalWhalesSaved", 0); }
void GlobalFunctions::AddWhalesSaved(int number) { AddToCounter("TotalWhalesSaved", number); }
int GlobalFunctions::GetWhalesLost() { return Prefs::Current().GetInt("TotalWhalesLost", 0); }
void GlobalFunctions::AddWhalesLost(int num) { AddToCounter("TotalWhalesLost", num); }
int GlobalFunctions::GetZORODamage() { return Prefs::Current().GetInt("TotalZORODamage", 0); }
void GlobalFunctions::AddZORODamage(int num) { AddToCounter("TotalZORODamage", num); }

int GlobalFunctions::GetTotalZOROBanScore() {
    return Prefs::Current().GetInt("TotalZOROBanScore", 0);
}

void GlobalFunctions::AddTotalZOROBanScore(int num) { AddToCounter("TotalZOROBanScore", num); }

void GlobalFunctions::SetZOROBanTimeScore() {
    // Right after the first start (or with the clock set back) the hours played
    // are zero, tiny or negative; counting at least one hour keeps the rate finite
    // and keeps a ban won in the first minutes from topping the board.
    const double hours = std::fmax(ElapsedSeconds("GameStartTime") / 3600.0, 1.0);
    const double score = 2.0 * GetTotalZOROBanScore() / hours;
    // Twice a total near the 32-bit limit is more than the store holds.
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
    const double stored = std::trunc(std::fmax(-kLimit, std::fmin(score, kLimit)));
    Prefs::Current().SetInt("ZOROBanTimeScore", static_cast<std::int32_t>(stored));
}

int GlobalFunctions::GetZOROBanTimeScore() {
    return Prefs::Current().GetInt("ZOROBanTimeScore", 0);
}

void GlobalFunctions::SetGameStartTime() {
    if (Prefs::Current().HasKey("GameStartTime")) return;
    SetLastTime("GameStartTime");
}

bool GlobalFunctions::RangerRegistered() { return IsFlagSet("RangerRegistered"); }

void GlobalFunctions::RegisterRanger() { Prefs::Current().SetInt("RangerRegistered", 1); }

float GlobalFunctions::DistanceOnHorizontalPlane(Vector3 pointA, Vector3 pointB) {
    return std::fabs(pointA.x - pointB.x) + std::fabs(pointA.z - pointB.z);
}

float GlobalFunctions::Wrap180(float angle) {
    const float a = std::fmod(angle, 360.0f);
    if (a < -180.0f) return a + 360.0f;
    if (a > 180.0f) return a - 360.0f;
    return a;
}
