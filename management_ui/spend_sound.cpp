/*
 * Plays the clip when the player company's balance falls, comparing it at each BalanceUpdated with
 * the balance remembered from the time before.
 */
#include "management_ui/spend_sound.h"

#include "management/company.h"
#include "management/mngmnt_game_handler.h"
#include "platform/log.h"

void SpendSound::Start() {
    if (!source) source = Ref<AudioSource>(GetComponent<AudioSource>());
    Company* player = MngmntGameHandler::PlayerCompany();
    if (!player) {
        Log::Error("SpendSound on \"", name(), "\" finds no player company: spending is silent.");
        return;
    }
    balance_ = player->bankBalance();
    listener_ = ScopedListener<>(player->BalanceUpdated, [this] { BalanceChanged(); });
}

void SpendSound::BalanceChanged() {
    const Company* player = MngmntGameHandler::PlayerCompany();
    if (!player) return;
    const std::int32_t now = player->bankBalance();
    const bool spent = now < balance_;
    // Stored after gains too: going 100, 150, 120, the last change counts as spending although 120
    // exceeds 100.
    balance_ = now;
    if (spent && source && source->clip) source->Play();
}
