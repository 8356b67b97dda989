/*
 * Moves one hit-point count down and up and runs the listeners within the same call. A loss that
 * reaches 0 or less goes on to Die, and a gain that reaches the maximum goes on to Healed. Healing
 * the dead restores points but leaves the dead mark set.
 */
#include "mission/health.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Hit points saturate rather than wrap: a huge hit leaves a large negative
// number, never a large positive one.
int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

void Health::Start() { ResetHealth(); }

void Health::ResetHealth() {
    currHealth = maxHealth;
    isDead_ = false;
    isHealthy_ = true;
}

void Health::Damage(int damage) {
    isHealthy_ = false;
    if (!isDead_) {
        currHealth = Saturate(static_cast<std::int64_t>(currHealth) - damage);
        if (currHealth <= 0) Die();
    }
    // Comes after Die, so a killing hit raises onDie first and onDamage second.
    onDamage.Raise(damage);
}

void Health::BleedOffHealth(int amt) {
    if (isDead_) return;
    currHealth = Saturate(static_cast<std::int64_t>(currHealth) - amt);
    if (currHealth <= 0) Die();
}

void Health::Die() {
    isDead_ = true;
    onDie.Raise();
}

void Health::Heal(int healAmt) {
    currHealth = Saturate(static_cast<std::int64_t>(currHealth) + healAmt);
    // Listeners run before the cap: 90 healed by 25 reads 115 here and 100 once onHealed is
    // raised.
    onHeal.Raise(healAmt);
    if (currHealth >= maxHealth) {
        currHealth = maxHealth;
        Healed();
    }
}

void Health::Healed() {
    isHealthy_ = true;
    onHealed.Raise();
}

float Health::GetHlthinPerOne() const {
    return static_cast<float>(currHealth) / static_cast<float>(maxHealth);
}
