/*
 * Checks how a Health's hit points, its dead and healthy flags and its events move together under
 * damage, bleeding, healing, death and reset. Apart from the starting state, the tests get their
 * Health from a helper that writes each event to a journal, so the order of events is compared as
 * well as their number. The two flags are separate from the hit points: a dead Health can be
 * healed to full and stay dead, and a bled one can be nearly empty and still count as healthy.
 */
#include "mission/health.h"

#include "platform/game_object.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// A started Health of `maxHealth` whose events are written to `journal`.
class HealthTest : public ::testing::Test {
protected:
    // The maximum and the listeners are set before the frame runs, because starting copies the
    // maximum into the hit points. The object belongs to the engine, and every Health made in one
    // test writes to the same journal.
    Health& Make(int maxHealth) {
        Health& health = GameObject::Create("whale").AddComponent<Health>();
        health.maxHealth = maxHealth;
        health.onDamage.AddListener(
            [this](int amount) { journal.push_back("damage " + std::to_string(amount)); });
        health.onHeal.AddListener(
            [this](int amount) { journal.push_back("heal " + std::to_string(amount)); });
        health.onHealed.AddListener([this] { journal.push_back("healed"); });
        health.onDie.AddListener([this] { journal.push_back("die"); });
        engine.Frames(1);
        return health;
    }

    TestEngine engine;
    Journal journal;
};

TEST_F(HealthTest, StartsFullAliveAndHealthy) {
    Health& health = GameObject::Create("ship").AddComponent<Health>();
    health.maxHealth = 250;
    // A deliberately wrong value: starting must replace this 3 with the maximum of 250.
    health.currHealth = 3;
    engine.Frames(1);
    EXPECT_EQ(health.currHealth, 250);
    EXPECT_FALSE(health.isDead());
    EXPECT_TRUE(health.isHealthy());
    EXPECT_FLOAT_EQ(health.GetHlthinPerOne(), 1.0f);
}

TEST_F(HealthTest, DamageRaisesItsEventAfterAnyDeathAndKeepsComingOnceDead) {
    Health& health = Make(10);
    health.Damage(4);
    EXPECT_EQ(health.currHealth, 6);
    EXPECT_FALSE(health.isHealthy());
    EXPECT_EQ(journal, (Journal{"damage 4"}));

    // A last hit bigger than what is left: below zero, the death first, then the damage.
    health.Damage(9);
    // 6 - 9 = -3. The overshoot is kept rather than cut at zero, so the ratio becomes -3 / 10.
    EXPECT_EQ(health.currHealth, -3);
    EXPECT_TRUE(health.isDead());
    EXPECT_FLOAT_EQ(health.GetHlthinPerOne(), -0.3f) << "not clamped";

    // Once dead, hit points stay, but every hit is still reported.
    health.Damage(5);
    EXPECT_EQ(health.currHealth, -3);
    EXPECT_EQ(journal, (Journal{"damage 4", "die", "damage 9", "damage 5"}));
}

// Zero hit points is dead: a hit that leaves exactly nothing kills, as a
// bleed to exactly nothing does, and one point more leaves it afloat.
TEST_F(HealthTest, AHitOrABleedToExactlyZeroKillsAndOnePointShortDoesNot) {
    const struct {
        const char* name;
        int hit;
        bool bleed;
        bool dies;
    } kCases[] = {
        {"hit to zero", 10, false, true},
        {"hit to one", 9, false, false},
        {"bleed to zero", 10, true, true},
        {"bleed to one", 9, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Health& health = Make(10);
        // The journal outlives each turn of the loop, and a death left from the case before would
        // be counted again.
        journal.clear();
        c.bleed ? health.BleedOffHealth(c.hit) : health.Damage(c.hit);
        EXPECT_EQ(health.isDead(), c.dies);
        // Counts deaths instead of comparing the whole journal, since a hit also records its
        // damage and a bleed does not.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "die"), c.dies ? 1 : 0);
    }
}

TEST_F(HealthTest, HealingClampsAtTheMaximumAndOnlyThenIsHealthyAgain) {
    Health& health = Make(10);
    health.Damage(5);
    journal.clear();

    health.Heal(2);
    EXPECT_EQ(health.currHealth, 7);
    EXPECT_FALSE(health.isHealthy());
    // 7 + 20 is cut to 10. Reaching the maximum is what raises the healed event, after the heal
    // event that reports the 20.
    health.Heal(20);
    EXPECT_EQ(health.currHealth, 10);
    EXPECT_TRUE(health.isHealthy());
    EXPECT_EQ(journal, (Journal{"heal 2", "heal 20", "healed"}))
        << "the full amount asked for is reported";
}

TEST_F(HealthTest, HealingADeadHealthRaisesItsEventsAllTheSame) {
    Health& health = Make(10);
    health.Damage(12);
    journal.clear();
    // From -2 the hit points climb to the maximum of 10 while the dead flag stays set, so
    // listeners to healing cannot take the event as a sign of life.
    health.Heal(30);
    EXPECT_TRUE(health.isDead()) << "healing does not revive";
    EXPECT_EQ(health.currHealth, 10);
    EXPECT_EQ(journal, (Journal{"heal 30", "healed"}));
}

TEST_F(HealthTest, BleedingIsSilentUnlessItKillsAndStopsAtDeath) {
    Health& health = Make(3);
    health.BleedOffHealth(2);
    EXPECT_EQ(health.currHealth, 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(health.isHealthy()) << "only Damage makes it unhealthy";
    health.BleedOffHealth(1);
    EXPECT_EQ(journal, (Journal{"die"}));
    // Unlike a hit, a bleed after death does nothing at all: the hit points stay at 0 and no
    // second death is raised.
    health.BleedOffHealth(1);
    EXPECT_EQ(health.currHealth, 0);
    EXPECT_EQ(journal, (Journal{"die"}));
}

TEST_F(HealthTest, DieDoesNotAskAndOnlyResetRevives) {
    Health& health = Make(8);
    health.Die();
    // Die raises its event on every call, so a listener that must act once has to keep its own
    // guard.
    health.Die();
    EXPECT_EQ(journal, (Journal{"die", "die"}));
    health.SetMaxHealth(20);
    EXPECT_EQ(health.currHealth, 8) << "a new maximum leaves the hit points";
    // Clears the dead flag and fills up to the maximum as it is now, 20, not the 8 it started
    // with.
    health.ResetHealth();
    EXPECT_FALSE(health.isDead());
    EXPECT_EQ(health.currHealth, 20);
}

TEST_F(HealthTest, HealingByTheLargestAmountStillEndsAtTheMaximum) {
    Health& health = Make(10);
    health.Damage(5);
    // 5 plus the largest int does not fit in an int, so the limit has to be applied without
    // forming that sum in one.
    health.Heal(std::numeric_limits<int>::max());  // no wrap-around on the way
    EXPECT_EQ(health.currHealth, 10);
    EXPECT_TRUE(health.isHealthy());
}

}  // namespace
