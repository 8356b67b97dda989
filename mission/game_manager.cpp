/*
 * Keeps the running counts of whales and whalers and turns them, together with the ship's death,
 * into one verdict. Deaths arrive through Health events and escapes through the FishTakenAway that
 * takes a number; either may lead to SucceedMission or FailMission. Both pass through Decide,
 * which lets just the first caller on to the result screen and BookResult. Whales lost are added
 * to the result screen before the verdict is asked for, since the verdict is what shows that
 * screen.
 */
#include "mission/game_manager.h"

#include "frontend/localization_manager.h"
#include "mission/enemy_spawner.h"
#include "mission/health.h"
#include "mission/result_screen.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prefs_transaction.h"
#include "platform/tags_and_layers.h"
#include "platform/time.h"
#include "progress/global_functions.h"
#include "progress/global_vals.h"
#include "progress/in_field_profit_loss.h"

std::string_view MissionRuleName(MissionRule rule) {
    switch (rule) {
        case MissionRule::Won:
            return "won";
        case MissionRule::WhalesLost:
            return "whales lost";
        case MissionRule::ShipSunk:
            return "ship sunk";
        case MissionRule::OutOfArea:
            return "out of the area";
        case MissionRule::Undecided:
            break;
    }
    // Undecided leaves the switch for this line; with no default case, a compiler can warn when a
    // new rule has no name.
    return "undecided";
}

void GameManager::Awake() {
    SceneInstance::Awake();
    // Taken before the wiring checks, so missionSeconds has its start even when no player is
    // found.
    startedAt_ = Time::timeAsDouble();
    playerObject = GameObject::FindWithTag(Tags::Player);
    if (!missing_.Check(static_cast<bool>(playerObject), *this, "playerObject (tagged \"Player\")"))
        return;
    Health* shipHealth = playerObject->GetComponent<Health>();
    if (missing_.Check(shipHealth != nullptr, *this, "playerObject's Health"))
        shipHealth->onDie.AddListener(this, &GameManager::ShipSunk);
}

void GameManager::RegisterFish(Health& whaleHealth) {
    // Binds the overload without arguments, so each death takes off one whale; registering the
    // same whale twice would count it twice.
    whaleHealth.onDie.AddListener(this, &GameManager::FishTakenAway);
    ++remainingFishes;
    Log::Debug("Whales in play: ", remainingFishes);
}

void GameManager::RegisterWhaler() { ++remainingWhalers; }

void GameManager::WhalerDestroyed() {
    --remainingWhalers;
    Log::Debug("Whalers present: ", remainingWhalers);
    if (remainingWhalers <= 0) SucceedMission();
    Play(ASWhalerKilled, "ASWhalerKilled");
}

void GameManager::FishTakenAway() {
    if (ResultScreen* results = ResultScreen::instance.get()) {
        ++results->NumWhalesLost;
    } else {
        missing_.Check(false, *this, "ResultScreen.instance");
    }
    --remainingFishes;
    Log::Debug("Whales in play: ", remainingFishes);
    if (remainingFishes <= 0) FailMission(MissionRule::WhalesLost);
    // After the result panel is up, so the sound belongs to what the player reads.
    Play(ASWhaleDead, "ASWhaleDead");
}

void GameManager::FishTakenAway(int number) {
    // Whales carried off feed the rival's stock on the map. Booked before the
    // last whale's loss decides the mission, and never after it is decided.
    if (!decided_ && number > 0) InFieldProfitLoss::CountWhalesHunted(number);
    if (ResultScreen* results = ResultScreen::instance.get()) {
        results->NumWhalesLost += number;
    } else {
        missing_.Check(false, *this, "ResultScreen.instance");
    }
    remainingFishes -= number;
    Log::Debug("Whales in play: ", remainingFishes);
    // With 3 whales in play and number 2, one is left, so the spawner has one more vessel to bring
    // in and one fewer alive. With number 3 the mission is lost, and the spawner's counts and
    // remainingWhalers are left alone.
    if (remainingFishes <= 0) {
        FailMission(MissionRule::WhalesLost);
    } else {
        EnemySpawner* spawner = whalerSpawner.get();
        // FailMission sets StopSpawning, so a whaler that escapes after the ship has sunk brings
        // no replacement.
        if (missing_.Check(spawner != nullptr, *this, "whalerSpawner") && !spawner->StopSpawning) {
            ++spawner->totalEnemiesToSpawn;
            --spawner->enemiesActive;
        }
        // No test for a win here: an escape is not a victory, even of the last whaler.
        --remainingWhalers;
    }
    if (number >= 1) Play(ASWhaleTaken, "ASWhaleTaken");
}

void GameManager::SucceedMission() {
    if (!Decide(MissionRule::Won)) return;
    // Tested here and not through Play, because a mission without this sound is a valid setup.
    if (ASMissionWon) ASMissionWon->Play();
    ResultScreen* results = ResultScreen::instance.get();
    if (results) results->RsltStrng = LocalizationManager::Localize("successful");
    if (!missing_.Check(results != nullptr, *this, "ResultScreen.instance")) results = nullptr;
    BookResult(results, true);
}

void GameManager::FailMission(MissionRule rule) {
    if (!Decide(rule)) return;
    if (ASMissionLost) ASMissionLost->Play();
    if (EnemySpawner* spawner = whalerSpawner.get()) {
        spawner->StopSpawning = true;
    } else {
        missing_.Check(false, *this, "whalerSpawner");
    }
    Log::Debug("Mission failed: ", MissionRuleName(rule));
    ResultScreen* results = ResultScreen::instance.get();
    // A loss has nothing of its own to book, so without a result screen there is nothing left to
    // do.
    if (!missing_.Check(results != nullptr, *this, "ResultScreen.instance")) return;
    results->RsltStrng = LocalizationManager::Localize("failed");
    BookResult(results, false);
}

void GameManager::BookResult(ResultScreen* results, bool won) {
    {
        PrefsTransaction booking(Prefs::Current());
        if (won) {
            GlobalFunctions::IncreaseProgressLevel();
            if (GlobalVals::LastWhaledOcean != GlobalVals::kNoOcean) {
                GlobalFunctions::DemolishZOV(GlobalVals::LastWhaledOcean);
            }
        }
        if (results) results->ShowResults();
        booking.Commit();
    }
    if (results) results->PostTotals();
}

bool GameManager::Decide(MissionRule rule) {
    if (decided_) return false;
    decided_ = true;
    decidedBy_ = rule;
    decidedAt_ = Time::timeAsDouble();
    return true;
}

double GameManager::missionSeconds() const {
    // Started at 12, decided at 100 and asked at 130, this gives 88; still undecided, it gives
    // 118.
    return (decided_ ? decidedAt_ : Time::timeAsDouble()) - startedAt_;
}

void GameManager::Play(const Ref<AudioSource>& sound, const char* field) {
    if (missing_.Check(static_cast<bool>(sound), *this, field)) sound->Play();
}
