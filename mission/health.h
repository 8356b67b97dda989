#pragma once

#include "mission/int_event.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/registered.h"

// The hit points of everything that can be hurt in a mission: whales, the
// player's ship and the enemy vessels. Every change is announced, and most of
// the mission's rules hang on the four events: deaths are counted, whales
// react to damage and recovery, vessels explode, the HUD shows bars. Listeners
// run inside the call that raises them.
//
// It starts full and alive at its Start. Die marks it dead for good (only
// ResetHealth revives it); it is unhealthy from any damage until Heal brings
// it back to the maximum.
class Health : public Component, public Registered<Health> {
public:
    IntEvent onDamage;     // by Damage, with the amount, dead or not
    Event<> onDie;         // by Die
    IntEvent onHeal;       // by Heal, with the amount asked for
    Event<> onHealed;      // when Heal reaches maxHealth
    int maxHealth = 100;   // hit points
    int currHealth = 100;  // hit points; may fall below 0

    bool isDead() const { return isDead_; }
    bool isHealthy() const { return isHealthy_; }

    // Unhealthy in any case; hit points only come off while alive.
    void Damage(int damage);
    // Hit points off without any event, unless it kills. Nothing once dead.
    void BleedOffHealth(int amt);
    // Does not ask whether it is dead already: a second call raises onDie again.
    void Die();
    // Up to maxHealth at most, dead or not.
    void Heal(int healAmt);
    void Healed();
    // Leaves the current hit points as they are.
    void SetMaxHealth(int newMaxHealth) { maxHealth = newMaxHealth; }
    // currHealth / maxHealth, not clamped.
    float GetHlthinPerOne() const;
    // Full, alive and healthy.
    void ResetHealth();

    void Start() override;

private:
    bool isDead_ = false;
    bool isHealthy_ = true;
};
