#include "progress/values_initializer.h"

#include "platform/prefs.h"
#include "progress/global_functions.h"

namespace {

constexpr int kStartingGems = 1000;
constexpr int kStartingGunLevel = 1;

}  // namespace

void ValuesInitializer::Start() {
    Prefs& store = Prefs::Current();
    // "Gems" marks a seeded store: a player who spent every gem keeps 0.
    if (store.HasKey("Gems")) return;
    store.SetInt("Gems", kStartingGems);
    store.SetInt("Main Cannon", kStartingGunLevel);
    store.SetInt("Side Cannons", kStartingGunLevel);
    store.SetInt("Rear Cannons", kStartingGunLevel);
    // The ban leaderboard rates bans per hour played, counted from here.
    GlobalFunctions::SetGameStartTime();
}
