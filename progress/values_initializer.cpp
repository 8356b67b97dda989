#include "progress/values_initializer.h"

#include "platform/prefs.h"
#include "progress/global_functions.h"
#include "progress/store_keys.h"

namespace {

constexpr int kStartingGems = 1000;
constexpr int kStartingGunLevel = 1;

}  // namespace

void ValuesInitializer::Start() {
    Prefs& store = Prefs::Current();
    // The gems mark a seeded store: a player who spent every gem keeps 0.
    if (store.HasKey(StoreKeys::Gems)) return;
    store.SetInt(StoreKeys::Gems, kStartingGems);
    for (const char* gun : StoreKeys::Guns) store.SetInt(gun, kStartingGunLevel);
    // The ban leaderboard rates bans per hour played, counted from here.
    GlobalFunctions::SetGameStartTime();
}
