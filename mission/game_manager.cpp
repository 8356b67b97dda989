#include "mission/game_manager.h"

#include "mission/health.h"

// Counting only: the outcome and its bookings come with the mission's rules.
void GameManager::Awake() { SceneInstance::Awake(); }
void GameManager::RegisterFish(Health& /*whaleHealth*/) { ++remainingFishes; }
void GameManager::RegisterWhaler() { ++remainingWhalers; }
void GameManager::WhalerDestroyed() { --remainingWhalers; }
void GameManager::FishTakenAway() { --remainingFishes; }
void GameManager::FishTakenAway(int number) { remainingFishes -= number; }
void GameManager::SucceedMission() { decided_ = true; }
void GameManager::FailMission() { decided_ = true; }
