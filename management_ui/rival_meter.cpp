#include "management_ui/rival_meter.h"

#include "management/mngmnt_game_handler.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "progress/global_vals.h"
#include "progress/store_keys.h"

#include <algorithm>
#include <cstdint>
#include <string>

int RivalMeter::PercentOfWin(int balance) {
    const std::int64_t percent =
        static_cast<std::int64_t>(balance) * 100 / std::max(1, GlobalVals::ZOVWinBankBalance);
    return static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100));
}

void RivalMeter::Start() {
    if (warning) warning->SetActive(false);
    ZOV* rival = MngmntGameHandler::Rival();
    if (!rival) return;
    balanceChanged_ = ScopedListener<>(rival->BalanceUpdated, [this] { Refresh(); });
    Refresh();
}

void RivalMeter::Refresh() {
    const ZOV* rival = MngmntGameHandler::Rival();
    if (!rival) return;
    const int balance = rival->bankBalance();
    const int percent = PercentOfWin(balance);
    // The balance moves with most of the rival's actions, its share of the
    // goal seldom: the caption is filled again (strings made) only then.
    if (label && percent != shownPercent_) {
        label->Fill({{"percent", std::to_string(percent)}});
        shownPercent_ = percent;
    }

    // A win needs no warning: the defeat says what happened.
    if (percent >= 100) return;
    Prefs& store = Prefs::Current();
    const int warned = store.GetInt(StoreKeys::RivalWarnedPercent, 0);
    // Only the highest share passed speaks: two at once would say the same twice.
    const auto passed = std::find_if(kWarnAt.rbegin(), kWarnAt.rend(),
                                     [percent](int share) { return percent >= share; });
    if (passed == kWarnAt.rend() || *passed <= warned) return;
    store.SetInt(StoreKeys::RivalWarnedPercent, *passed);
    if (warningText) {
        warningText->Fill({{"percent", std::to_string(percent)},
                           {"balance", std::to_string(balance)},
                           {"goal", std::to_string(GlobalVals::ZOVWinBankBalance)}});
    }
    if (warning) warning->SetActive(true);
    warningLeft_ = warningSeconds;
}

void RivalMeter::Update() {
    if (!warning || !warning->activeSelf()) return;
    // Real seconds: a paused map still lets the warning go.
    warningLeft_ -= Time::unscaledDeltaTime();
    if (warningLeft_ <= 0.0f) warning->SetActive(false);
}
