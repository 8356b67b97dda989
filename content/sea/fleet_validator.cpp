/*
 * Searches the scene by tag, name and type, and appends one line of text to a shared list for each
 * component or reference the fight lacks. The entry point at the end checks the player's ship,
 * then the named vessels, the weapons and the pools. The checks only append, so a list that has
 * not grown means nothing was found missing. When a check's main object is absent, it adds one
 * line and stops, while the other checks still run.
 */
#include "content/sea/fleet_validator.h"

#include "content/sea/vessel_templates.h"
#include "mission/attack_vehicle_ai.h"
#include "mission/death_effect.h"
#include "mission/fluid_dynamic_vehicle.h"
#include "mission/health.h"
#include "mission/vehicle.h"
#include "mission/way_point_vehicle_ai.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/tags_and_layers.h"
#include "ship/missile_launcher.h"
#include "ship/player_gun_controller.h"
#include "ship/player_missile_launcher.h"
#include "ship/player_ship_controller.h"
#include "ship/pool_handler.h"
#include "ship/pool_manager.h"
#include "ship/rocket_launcher.h"
#include "ship/ship_audio.h"
#include "ship/targeter.h"
#include "ship/weapon.h"
#include "ship/weapon_controller.h"

namespace {

using Problems = std::vector<std::string>;

// The prefix of a report: an object named Hull, quoted and followed by a colon and a space, ready
// for the missing piece.
std::string Owner(const GameObject& object) { return "\"" + object.name() + "\": "; }

// Tests only that the component is there; its fields are left to the callers.
template <class T>
void Need(const GameObject& object, Problems& out, const char* what) {
    if (!object.GetComponent<T>()) out.push_back(Owner(object) + what);
}

void CheckPlayerShip(Problems& out) {
    GameObject* ship = GameObject::FindWithTag(Tags::Player);
    if (!ship) {
        // Without a ship there is no object to name, and everything below dereferences it.
        out.emplace_back("Player ship: an object tagged \"Player\"");
        return;
    }
    Need<Rigidbody>(*ship, out, "Rigidbody");
    Need<Collider>(*ship, out, "hull Collider");
    Need<Health>(*ship, out, "Health");
    Need<Brinora::FluidDynamicVehicle>(*ship, out, "FluidDynamicVehicle");
    Need<Brinora::PlayerShipController>(*ship, out, "PlayerShipController");
    // ShipAudio is optional, but one that is present needs both references; losing either or both
    // gives a single line.
    if (const auto* audio = ship->GetComponent<ShipAudio>();
        audio && (!audio->asorce || !audio->rb))
        out.push_back(Owner(*ship) + "ShipAudio.asorce / rb");
    // Inactive ones too: a gun the upgrades removed was still authored whole.
    for (const auto* gun : ship->GetComponentsInChildren<Brinora::PlayerGunController>(true)) {
        if (gun->gunName.empty()) out.push_back(Owner(gun->gameObject()) + "gunName");
        Need<Brinora::Weapon>(gun->gameObject(), out, "a weapon");
    }
    const auto launchers = ship->GetComponentsInChildren<Brinora::PlayerMissileLauncher>(true);
    // At least one launcher is required, while guns are checked only where they exist.
    if (launchers.empty()) out.push_back(Owner(*ship) + "PlayerMissileLauncher");
    for (const auto* launcher : launchers) {
        if (!launcher->missile) out.push_back(Owner(launcher->gameObject()) + "missile");
        Need<Brinora::Targeter>(launcher->gameObject(), out, "Targeter");
    }
}

// Find yields one object, so of several sharing a name only one is examined.
void CheckVessel(const std::string& name, Problems& out) {
    GameObject* vessel = GameObject::Find(name);
    if (!vessel) {
        out.push_back("\"" + name + "\": placed in the scene");
        return;
    }
    // The guns' rays damage the Health of the collider they strike.
    Need<Collider>(*vessel, out, "hull Collider");
    Need<Health>(*vessel, out, "Health");
    Need<Brinora::Vehicle>(*vessel, out, "a vehicle");
    // The effect is read only once the component is known to exist, so this adds at most one line.
    if (const auto* death = vessel->GetComponent<Brinora::DeathEffect>(); !death)
        out.push_back(Owner(*vessel) + "DeathEffect");
    else if (!death->deathEffect)
        out.push_back(Owner(*vessel) + "DeathEffect.deathEffect");
    // Waypoints, steering and a Targeter are demanded only of a vessel with an attack AI; others
    // pass without them.
    if (const auto* ai = vessel->GetComponent<Brinora::AttackVehicleAI>()) {
        if (!ai->WayPointsParent) out.push_back(Owner(*vessel) + "AttackVehicleAI.WayPointsParent");
        Need<Brinora::WayPointVehicleAI>(*vessel, out, "a steering component");
        Need<Brinora::Targeter>(*vessel, out, "Targeter");
    }
}

// Covers the weapons of both sides. The ship's check asks only that a gun has a weapon; the
// weapon's own references are tested here.
void CheckWeapons(Problems& out) {
    std::vector<Brinora::Weapon*> weapons;
    GameObject::FindObjectsOfType(weapons);
    for (const Brinora::Weapon* weapon : weapons) {
        const std::string owner = Owner(weapon->gameObject());
        if (!weapon->ProjectilePoint) out.push_back(owner + "ProjectilePoint");
        // Only a weapon a controller points needs a turret to turn.
        const bool aimed = weapon->GetComponent<Brinora::WeaponController>() != nullptr;
        if (aimed && !weapon->turret) out.push_back(owner + "turret");
        if (!weapon->collIgnore) out.push_back(owner + "collIgnore");
        // A launch without a flash reads as a misfire.
        const bool launcher = dynamic_cast<const Brinora::RocketLauncher*>(weapon) ||
                              dynamic_cast<const Brinora::MissileLauncher*>(weapon);
        // Other kinds of weapon fail both casts and may leave firingEffect unset.
        if (launcher && !weapon->firingEffect) out.push_back(owner + "firingEffect");
    }
}

void CheckPools(Problems& out) {
    const Brinora::PoolManager* pools = Brinora::PoolManager::instance.get();
    if (!pools) {
        out.emplace_back("PoolManager: instance");
        return;
    }
    const std::string owner = Owner(pools->gameObject());
    // Pairs each pool reference with the name to print. A pool added to the manager is checked
    // only once it has a row here.
    const struct {
        const Ref<Brinora::PoolHandler>& pool;
        const char* field;
    } fields[] = {
        {pools->MGBulletPool, "MGBulletPool"},       {pools->HarpoonPool, "HarpoonPool"},
        {pools->RocketPool, "RocketPool"},           {pools->MissilePool, "MissilePool"},
        {pools->bulletHitFXPool, "bulletHitFXPool"}, {pools->rocketHitFXPool, "rocketHitFXPool"}};
    for (const auto& field : fields) {
        // An unset pool is reported as MissilePool, for example, and a set one with nothing to
        // spawn as MissilePool.PooledObject.
        if (!field.pool)
            out.push_back(owner + field.field);
        else if (!field.pool->PooledObject)
            out.push_back(owner + field.field + ".PooledObject");
    }
}

}  // namespace

// An empty vessel list skips only the vessel checks; a name listed twice is checked and reported
// twice.
void FindMissingFleetWiring(Problems& out, const std::vector<std::string>& vessels) {
    CheckPlayerShip(out);
    for (const std::string& vessel : vessels) CheckVessel(vessel, out);
    CheckWeapons(out);
    CheckPools(out);
}
