#include "mission/enemy_spawner.h"

#include "mission/attack_vehicle_ai.h"
#include "mission/health.h"
#include "mission/whaler_ai.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/time.h"
#include "platform/transform.h"

void EnemySpawner::Start() { player_ = GameObject::FindWithTag(Tags::Player); }

void EnemySpawner::Update() {
    if (StopSpawning) return;
    SpawnTimeLeft -= Time::deltaTime();
    // Without a ship there is nobody to keep a distance from, and nobody to fight.
    if (SpawnTimeLeft >= 0.0f || totalEnemiesToSpawn < 1 || enemiesActive >= maxEnemies ||
        !player_) {
        return;
    }
    if (!missing_.Check(static_cast<bool>(EnemyObj), *this, "EnemyObj") ||
        !missing_.Check(!SpawnPoints.empty(), *this, "SpawnPoints")) {
        return;
    }
    if (currSPInd >= static_cast<int>(SpawnPoints.size())) currSPInd = 0;
    const Ref<Transform>& point = SpawnPoints[static_cast<std::size_t>(currSPInd)];
    if (missing_.Check(static_cast<bool>(point), *this, "SpawnPoints (an entry is gone)")) {
        TrySpawnAt(*point);
    }
    // Tried or passed over, the next point is next: a point too near the ship
    // does not hold the spawner up until the timer runs out again.
    currSPInd = (currSPInd + 1) % static_cast<int>(SpawnPoints.size());
}

bool EnemySpawner::TrySpawnAt(const Transform& point) {
    if (Vector3::Distance(point.position(), player_->transform().position()) <=
        SpawnDistWithPlayer) {
        return false;
    }
    GameObject& vessel = Instantiate(*EnemyObj, point.position(), point.rotation());
    if (auto* health = vessel.GetComponent<Health>();
        missing_.Check(health != nullptr, *this, "EnemyObj's Health")) {
        health->onDie.AddListener(this, &EnemySpawner::EnemyDestroyed);
    }
    // Before the vessel's start, which collects the route's waypoints. A
    // vessel that does not patrol (an escort) is welcome: it takes no route,
    // and leaves the next one to the next vessel that patrols.
    if (auto* ai = vessel.GetComponent<Brinora::AttackVehicleAI>()) {
        ai->WayPointsParent = NextRoute();
    }
    // An escort or destroyer has no catch to run with, and takes no escape point.
    if (auto* whaler = vessel.GetComponent<Brinora::WhalerAI>(); whaler && !EscapePoints.empty()) {
        currEscapeInd = (currEscapeInd + 1) % static_cast<int>(EscapePoints.size());
        whaler->escapePoint = EscapePoints[static_cast<std::size_t>(currEscapeInd)];
    }
    SpawnTimeLeft = spawnTime;
    ++enemiesActive;
    --totalEnemiesToSpawn;
    return true;
}

Ref<Transform> EnemySpawner::NextRoute() {
    if (!missing_.Check(!WPSet.empty(), *this, "WPSet")) return {};
    currWPInd = (currWPInd + 1) % static_cast<int>(WPSet.size());
    return WPSet[static_cast<std::size_t>(currWPInd)];
}

void EnemySpawner::EnemyDestroyed() { --enemiesActive; }

void EnemySpawner::NeedToSpwnAnthrOne() {
    if (StopSpawning) return;
    ++totalEnemiesToSpawn;
    --enemiesActive;
}

void EnemySpawner::StopSpawningEnemies() { StopSpawning = true; }
