/*
 * Reads and writes the saved progress in the store returned by Prefs::Current(), keeping nothing
 * between calls. Timers work in pairs: a setter stamps the clock's present time as text through
 * SetLastTime, and the matching getter loads the stamp and returns the seconds gone by since, not
 * the seconds left. Yes/no facts are stored as the integer 1, and the running totals share one
 * wrapping add. The ban rate is the one derived value: SetZOROBanTimeScore works it out from the
 * ban total and the start stamp, and it stays as stored until the next call.
 */
#include "progress/global_functions.h"

#include "platform/device.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/prefs.h"
#include "progress/store_keys.h"
#include "progress/stored_time.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Only a stored 1 counts as set; an absent key, 0 or any other number reads as false.
bool IsFlagSet(std::string_view key) { return Prefs::Current().GetInt(key, 0) == 1; }

// Counters wrap at 32 bits like the store's integers instead of overflowing.
void AddToCounter(std::string_view key, int amount) {
    // Unsigned addition is defined modulo 2^32, where signed overflow would be undefined. A
    // negative amount still subtracts: 5 plus -2 is 5 + 4294967294, which wraps to 3.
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
    const StoredTime::Text stamp = StoredTime::FromInstant(Clock::Current().Now()).ToChars();
    Prefs::Current().SetString(opName, stamp.view());
}

float GlobalFunctions::GetRemainingTime(std::string_view opName) {
    // At the 6.4e10 of an absent key, neighbouring floats are 4096 s apart, but whole seconds stay
    // exact up to 16777216, about 194 days.
    return static_cast<float>(ElapsedSeconds(opName));
}

void GlobalFunctions::SetLastFishingTime() { SetLastTime(StoreKeys::LastFishingTime); }
float GlobalFunctions::GetRemainingFishingTime() {
    return GetRemainingTime(StoreKeys::LastFishingTime);
}
void GlobalFunctions::SetLastBrnchCreationTime() { SetLastTime(StoreKeys::LastBranchTime); }
float GlobalFunctions::GetRemainingBranchTime() {
    return GetRemainingTime(StoreKeys::LastBranchTime);
}
void GlobalFunctions::SetLastMarketingTime() { SetLastTime(StoreKeys::LastMarketingTime); }
float GlobalFunctions::GetRemainingMarketingTime() {
    return GetRemainingTime(StoreKeys::LastMarketingTime);
}
void GlobalFunctions::SetLastNewSpotTime() { SetLastTime(StoreKeys::LastSpotTime); }
float GlobalFunctions::GetRemainingNewSpotTime() {
    return GetRemainingTime(StoreKeys::LastSpotTime);
}
void GlobalFunctions::SetLastMnthTime() { SetLastTime(StoreKeys::LastMonthTime); }
float GlobalFunctions::GetRemainingMnthTime() { return GetRemainingTime(StoreKeys::LastMonthTime); }

// Replaces the stored population with newVal; it is not a difference to add. Storing -5 would read
// back just like an absent entry.
void GlobalFunctions::ChangeWhalePopulation(int regionInd, int newVal) {
    Prefs::Current().SetInt(StoreKeys::Whales.For(regionInd), newVal);
}

int GlobalFunctions::GetWhalePopulation(int regionInd) {
    return Prefs::Current().GetInt(StoreKeys::Whales.For(regionInd), -5);
}

void GlobalFunctions::EstablishZOV(int regionInd) {
    Prefs::Current().SetInt(StoreKeys::ZOVPresence.For(regionInd), 1);
}

// Sets a second flag and leaves the presence flag alone, so after both calls IsZOVPresent and
// IsZOVDemolished are true together.
void GlobalFunctions::DemolishZOV(int regionInd) {
    Prefs::Current().SetInt(StoreKeys::ZOVBanned.For(regionInd), 1);
}

bool GlobalFunctions::IsZOVPresent(int regionInd) {
    return IsFlagSet(StoreKeys::ZOVPresence.For(regionInd));
}

bool GlobalFunctions::IsZOVDemolished(int regionInd) {
    return IsFlagSet(StoreKeys::ZOVBanned.For(regionInd));
}

void GlobalFunctions::EstablishOvela(int regionInd) {
    Prefs::Current().SetInt(StoreKeys::OvelaPresence.For(regionInd), 1);
}

bool GlobalFunctions::IsOvelaPresent(int regionInd) {
    return IsFlagSet(StoreKeys::OvelaPresence.For(regionInd));
}

// Name and time are separate keys written together, so an empty name restarts the count read by
// GetOvelaOpTime too.
void GlobalFunctions::SetLastOperation(std::string_view name, int regionInd) {
    Prefs::Current().SetString(StoreKeys::Operation.For(regionInd), name);
    SetLastTime(StoreKeys::OperationTime.For(regionInd));
}

std::string GlobalFunctions::GetLastOperation(int regionInd) {
    return Prefs::Current().GetString(StoreKeys::Operation.For(regionInd), "");
}

float GlobalFunctions::GetOvelaOpTime(int regionInd) {
    return GetRemainingTime(StoreKeys::OperationTime.For(regionInd));
}

void GlobalFunctions::SetWhaleReserves(int amount) {
    Prefs::Current().SetInt(StoreKeys::WhaleReserves, amount);
}

// The 100 stands in only until a first write; a stored 0 is returned as 0.
int GlobalFunctions::GetWhaleReserves() {
    return Prefs::Current().GetInt(StoreKeys::WhaleReserves, 100);
}

int GlobalFunctions::GetProgress() { return Prefs::Current().GetInt(StoreKeys::Progress, 1); }

void GlobalFunctions::IncreaseProgressLevel() {
    // Goes through GetProgress so that its default of 1 counts: the first win on an empty store
    // writes 2, where AddToCounter, starting from 0, would write 1.
    const auto next = static_cast<std::uint32_t>(GetProgress()) + 1u;
    Prefs::Current().SetInt(StoreKeys::Progress, static_cast<std::int32_t>(next));
}

int GlobalFunctions::GetWhalesSaved() {
    return Prefs::Current().GetInt(StoreKeys::TotalWhalesSaved, 0);
}
void GlobalFunctions::AddWhalesSaved(int number) {
    AddToCounter(StoreKeys::TotalWhalesSaved, number);
}
int GlobalFunctions::GetWhalesLost() {
    return Prefs::Current().GetInt(StoreKeys::TotalWhalesLost, 0);
}
void GlobalFunctions::AddWhalesLost(int num) { AddToCounter(StoreKeys::TotalWhalesLost, num); }
int GlobalFunctions::GetZORODamage() {
    return Prefs::Current().GetInt(StoreKeys::TotalZORODamage, 0);
}
void GlobalFunctions::AddZORODamage(int num) { AddToCounter(StoreKeys::TotalZORODamage, num); }

int GlobalFunctions::GetTotalZOROBanScore() {
    return Prefs::Current().GetInt(StoreKeys::TotalZOROBanScore, 0);
}

void GlobalFunctions::AddTotalZOROBanScore(int num) {
    AddToCounter(StoreKeys::TotalZOROBanScore, num);
}

void GlobalFunctions::SetZOROBanTimeScore() {
    // Right after the first start (or with the clock set back) the hours played
    // are zero, tiny or negative; counting at least one hour keeps the rate finite
    // and keeps a ban won in the first minutes from topping the board.
    const double hours = std::fmax(ElapsedSeconds(StoreKeys::GameStartTime) / 3600.0, 1.0);
    // The leading 2.0 makes the product a double, so doubling a large total cannot overflow an
    // int. A total of 50 after three hours gives 33.3, stored as 33.
    const double score = 2.0 * GetTotalZOROBanScore() / hours;
    // Twice a total near the 32-bit limit is more than the store holds.
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined. The lower bound matters as well, since a wrapped total can be negative.
    const double stored = std::trunc(std::fmax(-kLimit, std::fmin(score, kLimit)));
    Prefs::Current().SetInt(StoreKeys::ZOROBanTimeScore, static_cast<std::int32_t>(stored));
}

int GlobalFunctions::GetZOROBanTimeScore() {
    return Prefs::Current().GetInt(StoreKeys::ZOROBanTimeScore, 0);
}

void GlobalFunctions::SetGameStartTime() {
    // Tests for the key and not its value, so a later session cannot restart the hours that the
    // ban rate divides by.
    if (Prefs::Current().HasKey(StoreKeys::GameStartTime)) return;
    SetLastTime(StoreKeys::GameStartTime);
}

bool GlobalFunctions::RangerRegistered() { return IsFlagSet(StoreKeys::RangerRegistered); }

void GlobalFunctions::RegisterRanger() { Prefs::Current().SetInt(StoreKeys::RangerRegistered, 1); }

float GlobalFunctions::DistanceOnHorizontalPlane(Vector3 pointA, Vector3 pointB) {
    // Offsets of 3 and 4 give 7, where the straight line is 5. The result is never shorter than
    // the straight line and at most about 1.41 times as long.
    return std::fabs(pointA.x - pointB.x) + std::fabs(pointA.z - pointB.z);
}

float GlobalFunctions::Wrap180(float angle) {
    // fmod keeps the sign of the angle and leaves it strictly between -360 and 360, so a single
    // turn added or taken away is enough: 270 becomes -90, -190 becomes 170, and 540 becomes 180
    // and stays.
    const float a = std::fmod(angle, 360.0f);
    if (a < -180.0f) return a + 360.0f;
    if (a > 180.0f) return a - 360.0f;
    return a;
}
