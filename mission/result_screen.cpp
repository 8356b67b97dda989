/*
 * Turns the scores gathered during a mission into a panel and into stored results. ShowResults
 * fills the labels, works out a receipt from the same three scores, books them inside one
 * transaction and then keeps the receipt. PostTotals passes no scores along, so it counts on that
 * booking having been done. Labels are filled through two helpers: Show reports an unwired one
 * through missing_, ShowOptional skips it silently.
 */
#include "mission/result_screen.h"

#include "frontend/localization_manager.h"
#include "frontend/text_keys.h"
#include "mission/game_manager.h"
#include "mission/health.h"
#include "online/lb_manager.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/prefs_transaction.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "progress/global_functions.h"
#include "progress/global_vals.h"
#include "progress/in_field_profit_loss.h"
#include "progress/mission_receipt.h"

namespace {

// A float's own precision: more digits would show its rounding noise.
constexpr int kDamageDigits = 7;

}  // namespace

void ResultScreen::Awake() { SceneInstance::Awake(); }

void ResultScreen::Start() { gameObject().SetActive(false); }

void ResultScreen::ShowResults() {
    gameObject().SetActive(true);
    Show(ZOVDmgTxt, "ZOVDmgTxt", TextFormat::Integer(NumZOVDmg));
    Show(WhalesTrtdTxt, "WhalesTrtdTxt", TextFormat::Integer(NumTreatedWhales));
    Show(WhalesLostTxt, "WhalesLostTxt", TextFormat::Integer(NumWhalesLost));
    Show(RsltTxt, "RsltTxt", RsltStrng);
    Show(ShipDmgTxt, "ShipDmgTxt", ShipDamage());
    const GameManager* manager = GameManager::instance.get();
    // RuleTxt keeps the text it has while no rule has decided the mission; RuleKey would give an
    // empty key then.
    if (manager && manager->decided())
        ShowOptional(RuleTxt, LocalizationManager::Localize(RuleKey(manager->decidedBy())));
    const MissionReceipt receipt =
        MissionReceipt::Of(NumZOVDmg, NumTreatedWhales, NumWhalesLost, GlobalVals::LastWhaledOcean);
    ShowMoney(receipt);

    // The totals and the ledger are one result: kept together or not at all
    // (joined with the progress a win adds, when the manager books it).
    PrefsTransaction booking(Prefs::Current());
    // The scores are added to the totals and not cleared here, so a second call would book the
    // same mission again.
    GlobalFunctions::AddZORODamage(NumZOVDmg);
    GlobalFunctions::AddWhalesLost(NumWhalesLost);
    GlobalFunctions::AddWhalesSaved(NumTreatedWhales);
    InFieldProfitLoss::RecordMissionResult(NumZOVDmg, NumTreatedWhales, NumWhalesLost);
    booking.Commit();
    MissionReceipt::Keep(receipt);
}

void ResultScreen::PostTotals() {
    LBManager& boards = LBManager::Instance();
    boards.PostScoreToZORODamaged();
    boards.PostScoreToWhalesLost();
    boards.PostScoreToWhalesSaved();
}

std::string ResultScreen::ShipDamageText(int currHealth, int maxHealth) {
    if (maxHealth <= 0) return "0";
    // The casts matter: in whole numbers 30 / 120 would be 0 and show full damage. As floats it
    // gives 0.25, so 75 percent is lost; a health of -10 out of 100 gives about 110.
    const float damage =
        (1.0f - static_cast<float>(currHealth) / static_cast<float>(maxHealth)) * 100.0f;
    return TextFormat::Number(static_cast<double>(damage), kDamageDigits);
}

std::string ResultScreen::ShipDamage() {
    const GameManager* manager = GameManager::instance.get();
    // A missing manager, ship or Health all end in the null that the check below turns into 100.
    const GameObject* ship = manager ? manager->playerObject.get() : nullptr;
    const Health* health = ship ? ship->GetComponent<Health>() : nullptr;
    // Only a sunk ship leaves the scene before its result shows.
    if (!health) return "100";
    return ShipDamageText(health->currHealth, health->maxHealth);
}

const char* ResultScreen::RuleKey(MissionRule rule) {
    switch (rule) {
        case MissionRule::Won:
            return TextKeys::RuleWon;
        case MissionRule::WhalesLost:
            return TextKeys::RuleWhalesLost;
        case MissionRule::ShipSunk:
            return TextKeys::RuleShipSunk;
        case MissionRule::OutOfArea:
            return TextKeys::RuleOutOfArea;
        case MissionRule::Undecided:
            break;
    }
    return "";
}

std::string ResultScreen::MoneyText(int change) {
    // Only a gain needs its sign added; a negative number brings its own and 0 stays bare.
    if (change > 0) return "+" + TextFormat::Integer(change);
    return TextFormat::Integer(change);
}

void ResultScreen::ShowMoney(const MissionReceipt& receipt) {
    // The two costs are negated for display, so an entryPaid of 50 reads "-50"; the two earnings
    // and the net go in with the sign they have.
    ShowOptional(EntryPaidTxt, MoneyText(-receipt.entryPaid));
    ShowOptional(LostWhalesCostTxt, MoneyText(-receipt.whalesLostCost));
    ShowOptional(DamageShareTxt, MoneyText(receipt.damageShare));
    ShowOptional(TreatedWhalesPayTxt, MoneyText(receipt.whalesTreated));
    ShowOptional(MissionNetTxt, MoneyText(receipt.net()));
}

void ResultScreen::ShowOptional(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void ResultScreen::Show(const Ref<Text>& label, const char* field, const std::string& text) {
    if (missing_.Check(static_cast<bool>(label), *this, field)) label->text = text;
}
