// Whalers on real frames: the hunt, the harpoon and its rope, the reeling,
// the tie, the escape to open water and the ways a catch is lost or kept.
#include "mission/enemy_spawner.h"
#include "tests/mission/whaler_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Brinora;

// The whole hunt in one run: every StepUntil waits for one phase and bounds it in seconds, and the
// ASSERTs stop the test where a phase fails, since the next one builds on it. The sea is 200 m on
// a side, so even its diagonal of about 283 m falls short of the 1000 m set here.
TEST_F(WhalerTest, HarpoonsReelsTiesAndLeavesAtTheSeasEdgeWithItsCatch) {
    WhaleBehaviour& whale = SurfacedWhale("Minke", {0, 0, 20});
    Register();
    WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
    // Farther than the sea is wide: it can only leave where the sea ends.
    whaler.whaleTakeDistance = 1000.0f;
    // These handles turn false once their object is destroyed. `whaler` and `whale` are plain
    // references and may not be touched after the ship has left.
    Ref<WhalerAI> ship = whaler;
    Ref<WhaleBehaviour> prey = whale;
    Steps(1);
    // Read while the whale still swims free, so the difference at the end is this catch alone.
    const int fishes = manager->remainingFishes;

    ASSERT_TRUE(StepUntil([&] { return Rope(whaler).enabled(); }, 3.0)) << "harpooned";
    EXPECT_FALSE(HealthOf(whale).isHealthy());
    ASSERT_TRUE(StepUntil([&] { return whale.isTied(); }, 5.0)) << "reeled in and tied";
    EXPECT_TRUE(HangsFrom(whale, whaler));
    EXPECT_FALSE(Rope(whaler).enabled()) << "the rope is stowed with the whale on board";
    ASSERT_TRUE(whaler.returnToBase);
    EXPECT_NE(whaler.GetComponent<NavMeshAgent>()->pathStatus(), NavMeshPathStatus::PathInvalid)
        << "it runs for a point of the sea, not one beyond it";

    ASSERT_TRUE(StepUntil([&] { return !ship; }, 30.0)) << "gone at the sea's corner";
    Steps(1);
    EXPECT_FALSE(prey) << "the whale went with it";
    EXPECT_EQ(manager->remainingFishes, fishes - 1) << "one whale taken away";
}

// With the player's ship gone the mission is lost already: a whaler that
// ties its whale then has nobody to run from and stays where it is.
TEST_F(WhalerTest, WithThePlayersShipGoneATiedWhaleStartsNoEscape) {
    WhaleBehaviour& whale = SurfacedWhale("Minke", {0, 0, 20});
    Register();
    WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
    // The player's ship goes before any frame has run, so the whole hunt takes place without it;
    // `player` may not be used from here on.
    Destroy(*player);
    Steps(1);
    ASSERT_TRUE(StepUntil([&] { return whale.isTied(); }, 8.0)) << "harpooned, reeled and tied";
    // Ten frames more, so that a run which began a little after the tie would show as well.
    Steps(10);
    EXPECT_FALSE(whaler.returnToBase);
    EXPECT_TRUE(HangsFrom(whale, whaler)) << "the catch stays on board";
}

// A whaler whose whale is gone takes the next one and hands it to its gun:
// the gun strikes what the hunt steers for, not the whale that went.
TEST_F(WhalerTest, AWhalerWhoseWhaleIsGoneHandsTheNextOneToItsGun) {
    // Both whales lie 80 m off, beyond the sight's radius of 40 m, so no harpoon can change the
    // outcome within these few frames. First is created first and so is the first one handed out.
    WhaleBehaviour& first = SurfacedWhale("First", {0, 0, -80});
    WhaleBehaviour& next = SurfacedWhale("Next", {80, 0, 0});
    Register();
    WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
    Steps(1);
    ASSERT_EQ(whaler.Trgtwhale.get(), &first);
    ASSERT_EQ(Gun(whaler).targetWhale.get(), &first);
    Destroy(first.gameObject());
    Steps(2);
    // Only addresses are compared from here on; `first` refers to a destroyed whale.
    EXPECT_EQ(whaler.Trgtwhale.get(), &next);
    EXPECT_EQ(Gun(whaler).targetWhale.get(), &next) << "handed to the gun";
}

// Two distances must both be exceeded before the ship may go: 20 m from where the run began, set
// here, and the fixture's 50 m from the player. The test meets the first while withholding the
// second, then grants the second.
TEST_F(WhalerTest, ItLeavesOnceFarFromWhereItBeganToRunAndFromThePlayer) {
    WhaleBehaviour& whale = SurfacedWhale("Minke", {0, 0, 12});
    Register();
    WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
    Ref<WhalerAI> ship = whaler;
    whaler.whaleTakeDistance = 20.0f;
    Steps(1);
    // Calling TieWhale directly skips the harpoon and the reel. The run starts inside this call,
    // as returnToBase is checked with no frame in between.
    Gun(whaler).TieWhale(whale);  // a catch on board from the start
    ASSERT_TRUE(whaler.returnToBase);
    // Copied after the tie, because the run is measured from the place where it begins.
    const Vector3 start = whaler.startingPos;
    // The player's ship rides along beside it: it may not leave under its guns.
    for (int frame = 0; frame < 150 && ship; ++frame) {
        // Set anew before every step, since the whaler moves on: the player starts each frame
        // about 10 m away, well inside the 50 m that hold the ship.
        player->transform().SetPosition(whaler.transform().position() + Vector3{10, 0, 0});
        Steps(1);
    }
    ASSERT_TRUE(ship) << "held while the player's ship is within reach";
    EXPECT_GT(Vector3::Distance(start, whaler.transform().position()), 20.0f);
    // The 20 m are already behind it, so the player's distance was the last thing holding the
    // ship, and two frames are enough for it to go.
    player->transform().SetPosition({-90, 0, -90});
    Steps(2);
    EXPECT_FALSE(ship);
}

// With 1000 points the whale outlives every strike of 5, and a pause of a second at a raised
// FireRate lets several harpoons land before the reel begins to move it.
TEST_F(WhalerTest, OneReelingAtATimeHoweverManyHarpoonsStrike) {
    WhaleBehaviour& whale = SurfacedWhale("Minke", {0, 0, 25}, 1000);
    Register();
    WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
    whaler.GetComponent<NavMeshAgent>()->isStopped = true;  // the reel alone moves the whale
    HarpoonLauncher& gun = Gun(whaler);
    gun.FireRate = 5.0f;
    gun.waitTImebfrPull = 1.0f;
    gun.tieWhaleSpeed = 5.0f;
    int ties = 0;
    gun.GotEnoughFishes.AddListener([&] { ++ties; });
    ASSERT_TRUE(StepUntil([&] { return gun.isPulling(); }, 3.0));
    Steps(55);  // the pause, with more harpoons landing
    // The bound is 1000 - 2 * 5 = 990, so the whale must have lost more than two strikes take.
    EXPECT_LT(HealthOf(whale).currHealth, 1000 - 2 * gun.DamageAmt) << "several strikes";
    const Vector3 before = whale.transform().position();
    Steps(10);
    // Two reels running side by side would cover twice this distance, far outside the tolerance of
    // 0.05 m.
    EXPECT_NEAR(Vector3::Distance(before, whale.transform().position()), 10 * kStep * 5.0f, 0.05f)
        << "reeled at tieWhaleSpeed, not once per harpoon";
    ASSERT_TRUE(StepUntil([&] { return whale.isTied(); }, 6.0));
    // A second reel still under way would tie the whale again in these frames and raise the count
    // to 2.
    Steps(50);
    EXPECT_EQ(ties, 1);
}

// The muzzle is 4 m ahead of the ship and First 30 m, so at 40 m/s a harpoon flies for roughly 26
// / 40 = 0.65 s. That leaves time to change the gun's target before it lands.
TEST_F(WhalerTest, AHarpoonStrikesTheWhaleItWasFiredAt) {
    WhaleBehaviour& first = SurfacedWhale("First", {0, 0, 30});
    WhaleBehaviour& second = SurfacedWhale("Second", {30, 0, 0});
    Register();
    WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
    whaler.GetComponent<NavMeshAgent>()->isStopped = true;
    HarpoonLauncher& gun = Gun(whaler);
    Steps(1);
    ASSERT_EQ(gun.targetWhale.get(), &first);
    auto& pool = *PoolManager::instance->HarpoonPool;
    // An active object in the pool is one in use, so the first entry waking up marks the moment of
    // the shot.
    ASSERT_TRUE(StepUntil([&] { return pool.pool[0]->activeSelf(); }, 3.0)) << "a harpoon flies";
    gun.SetTarget(&second);  // the hunt turns to another whale in mid-flight
    Steps(50);
    EXPECT_FALSE(HealthOf(first).isHealthy());
    EXPECT_TRUE(HealthOf(second).isHealthy());
}

// The pause is stretched to 2 s so that the healing surely falls between the strike, which shows
// the rope, and the start of the pull.
TEST_F(WhalerTest, HealedDuringTheReelingPauseTheRopeHidesAndTheWhaleStaysFree) {
    WhaleBehaviour& whale = SurfacedWhale("Minke", {0, 0, 20});
    Register();
    WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
    HarpoonLauncher& gun = Gun(whaler);
    gun.waitTImebfrPull = 2.0f;
    ASSERT_TRUE(StepUntil([&] { return Rope(whaler).enabled(); }, 3.0));
    Steps(5);
    HealthOf(whale).Heal(100);
    Steps(2);
    EXPECT_FALSE(Rope(whaler).enabled());
    EXPECT_FALSE(gun.isPulling());
    // 2.5 s outlast the 2 s pause, so a pull that was still pending would have tied the whale by
    // now, yet they end before the 3 s after which the gun may fire again.
    Steps(static_cast<int>(2.5 / kStep));  // within the rope cut's retargetSpeed
    EXPECT_FALSE(whale.isTied());
    EXPECT_TRUE(HealthOf(whale).isHealthy()) << "the gun stays off its whale meanwhile";
}

TEST_F(WhalerTest, HealedWhileTiedToAnEscapingWhalerItSwimsOnAndTheWhalerLeavesWithNothing) {
    WhaleBehaviour& whale = SurfacedWhale("Minke", {0, 0, 12});
    Register();
    WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
    Ref<WhalerAI> ship = whaler;
    Ref<WhaleBehaviour> freed = whale;
    Steps(1);
    // No harpoon strikes in this test, so its 5 points of harm are dealt by hand to give the
    // healing something to undo.
    HealthOf(whale).Damage(5);
    Gun(whaler).TieWhale(whale);
    Steps(5);
    HealthOf(whale).Heal(100);
    EXPECT_FALSE(whale.isTied());
    // Read after the whale came free, so any later drop would come from the ship's leaving.
    const int fishes = manager->remainingFishes;
    ASSERT_TRUE(StepUntil([&] { return !ship; }, 30.0)) << "it still runs and leaves";
    Steps(1);
    ASSERT_TRUE(freed);
    EXPECT_FALSE(freed->isDying());
    EXPECT_EQ(manager->remainingFishes, fishes) << "nothing taken away";
}

// One whale is tied by the gun and the other straight to a point on the hull, without the gun's
// knowledge. Both must drop, so it is not enough to free what the gun has tied.
TEST_F(WhalerTest, ADestroyedWhalerDropsBothItsWhalesAtBreathingDepthStillHurt) {
    WhaleBehaviour& first = SurfacedWhale("First", {0, 0, 12});
    WhaleBehaviour& second = SurfacedWhale("Second", {4, 0, 12});
    first.breathingDepth = second.breathingDepth = -0.5f;
    Register();
    WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
    Steps(1);
    Transform& bow = Point("Bow anchor", {0, 2, 3}, &whaler.transform());
    for (WhaleBehaviour* whale : {&first, &second}) HealthOf(*whale).Damage(5);
    Gun(whaler).TieWhale(first);
    second.Tie(bow);
    const int whalers = manager->remainingWhalers;
    Steps(3);
    // Far more than the ship's 50 points. No frame runs before the checks below, so the count and
    // the dropping of both whales must be settled within this call.
    whaler.GetComponent<Health>()->Damage(1000);
    EXPECT_EQ(manager->remainingWhalers, whalers - 1);
    for (WhaleBehaviour* whale : {&first, &second}) {
        SCOPED_TRACE(whale->name());
        EXPECT_FALSE(whale->isTied());
        // The stern anchor lies at height 0 and the bow anchor at 2, so -0.5 can only come from
        // the drop setting the breathing depth.
        EXPECT_FLOAT_EQ(whale->transform().position().y, -0.5f);
        EXPECT_EQ(whale->currState, WhaleBehaviour::BehaviourStates::Hurt);
        EXPECT_FALSE(whale->isDying());
    }
}

// West and East each lie 15 m to the side and 20 m short of the whale, so both are 25 m from it
// and well within sight. Neither has a head start.
TEST_F(WhalerTest, TwoWhalersOnOneWhaleTieItOnceAndNoneCrashes) {
    WhaleBehaviour& whale = SurfacedWhale("Minke", {0, 0, 20});
    Register();
    WhalerAI& west = Whaler("West", {-15, 0, 0});
    WhalerAI& east = Whaler("East", {15, 0, 0});
    int ties = 0;
    for (WhalerAI* whaler : {&west, &east})
        Gun(*whaler).GotEnoughFishes.AddListener([&] { ++ties; });
    ASSERT_TRUE(StepUntil([&] { return whale.isTied(); }, 6.0));
    Ref<WhalerAI> westShip = west;
    Ref<WhalerAI> eastShip = east;
    Steps(static_cast<int>(10.0 / kStep));
    EXPECT_EQ(ties, 1);
    // The order matters: the ships themselves are read only when both handles still hold. If both
    // are afloat, at least one of them must not be running.
    EXPECT_TRUE(!westShip || !eastShip || !west.returnToBase || !east.returnToBase)
        << "only the ship with the whale runs";
}

// A killer that strikes in the physics step, before the whaler's Update, or
// after every Update of the frame.
class Sniper : public Component {
public:
    // A handle rather than a pointer, as the ship may be gone before the shot.
    Ref<Health> target;
    bool early = true;
    void FixedUpdate() override {
        if (early) Fire();
    }
    void LateUpdate() override {
        if (!early) Fire();
    }

private:
    // Clearing the target makes this a single shot; later frames find nothing to strike.
    void Fire() {
        if (target) target->Damage(1000);
        target.Reset();
    }
};

// Sinking lowers the count of whalers and leaving with a catch lowers that of whales. When both
// fall into one frame, the one that comes first must settle it alone.
TEST_F(WhalerTest, AWhalerKilledInTheFrameItEscapesIsCountedOnce) {
    struct Case {
        const char* name;
        bool killedBeforeItsUpdate;
    } cases[] = {
        {"sunk before its step: destroyed, the whale freed", true},
        {"sunk after it left: taken away, the whale gone with it", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhaleBehaviour& whale = SurfacedWhale("Minke", {0, 0, 12});
        if (!WhaleTargeter::singleton) Register();
        // The register fills its list on waking, and in the second round it has long been awake,
        // so the whale is added by hand.
        WhaleTargeter::singleton->whales.emplace_back(whale);
        WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
        Ref<WhaleBehaviour> prey = whale;
        Steps(1);
        Gun(whaler).TieWhale(whale);
        whaler.whaleTakeDistance = 0.0f;  // free to leave at its next step
        auto& sniper = GameObject::Create("Sniper").AddComponent<Sniper>();
        sniper.early = c.killedBeforeItsUpdate;
        sniper.target = whaler.GetComponent<Health>();
        // Both counts are read anew in each round, just before the one frame that decides it,
        // because the round before has changed them.
        const int fishes = manager->remainingFishes;
        const int whalers = manager->remainingWhalers;
        Steps(1);
        if (c.killedBeforeItsUpdate) {
            EXPECT_EQ(manager->remainingWhalers, whalers - 1);
            EXPECT_EQ(manager->remainingFishes, fishes) << "not taken away as well";
            ASSERT_TRUE(prey);
            EXPECT_FALSE(prey->isTied());
            EXPECT_FALSE(prey->isDying());
        } else {
            EXPECT_EQ(manager->remainingFishes, fishes - 1);
            // Leaving may itself take one whaler off the count, so one less is accepted; two less
            // would mean the ship was counted as sunk too.
            EXPECT_GE(manager->remainingWhalers, whalers - 1) << "not destroyed as well";
            Steps(1);
            EXPECT_FALSE(prey) << "not dropped back into the sea";
        }
        // What is left of a round must go before the next: a surviving whale would otherwise still
        // be there for the next whaler to hunt.
        Destroy(sniper.gameObject());
        if (prey) Destroy(prey->gameObject());
        Steps(1);
    }
}

// Of the whale's 2 points the blow takes one and the bleeding the other. The distance of 1000 m
// keeps the ship from leaving until the whale is dead, and 0 then releases it with the body still
// on board.
TEST_F(WhalerTest, ATiedWhaleThatBleedsToDeathOnBoardIsNotCountedAgainWhenTheWhalerLeaves) {
    WhaleBehaviour& whale = SurfacedWhale("Minke", {0, 0, 12}, 2);
    Register();
    WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
    Ref<WhalerAI> ship = whaler;
    whaler.whaleTakeDistance = 1000.0f;
    Steps(1);
    HealthOf(whale).Damage(1);
    Gun(whaler).TieWhale(whale);
    whale.bleedOffSpeed = 5.0f;
    ASSERT_TRUE(StepUntil([&] { return HealthOf(whale).isDead(); }, 2.0));
    ASSERT_TRUE(HangsFrom(whale, whaler)) << "still on board while it blinks out";
    const int fishes = manager->remainingFishes;  // its own death has been counted
    whaler.whaleTakeDistance = 0.0f;
    ASSERT_TRUE(StepUntil([&] { return !ship; }, 1.0));
    EXPECT_EQ(manager->remainingFishes, fishes);
}

// Each case spoils one value and keeps the other two usable, so the error can only be about that
// one. `field` is also the text the error must contain.
TEST_F(WhalerTest, AGunThatCouldNeverFinishAShotOrAReelIsSwitchedOffWithAnError) {
    struct Case {
        const char* field;
        float tieWhaleSpeed, fireRate, harpoonSpeed;
    } cases[] = {
        {"tieWhaleSpeed", 0.0f, 1.0f, 40.0f},
        {"FireRate", 10.0f, -1.0f, 40.0f},
        {"the harpoon's speed", 10.0f, 1.0f, 0.0f},
    };
    SurfacedWhale("Minke", {0, 0, 20});
    Register();
    // This is the object the pool is made from, shared by all rounds, so its speed is written in
    // every round, the good value included.
    auto* harpoon = PoolManager::instance->HarpoonPool->PooledObject->GetComponent<Bullet>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new capture for each round, so an error from an earlier one cannot satisfy the check.
        LogCapture log;
        WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
        HarpoonLauncher& gun = Gun(whaler);
        gun.tieWhaleSpeed = c.tieWhaleSpeed;
        gun.FireRate = c.fireRate;
        harpoon->speed = c.harpoonSpeed;
        Steps(1);
        EXPECT_FALSE(gun.enabled());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.field));
        EXPECT_FALSE(gun.hasClearShot());
        Destroy(whaler.gameObject());
        Steps(1);
    }
}

TEST_F(WhalerTest, AWhalerFindingEveryWhaleTiedLeavesUncountedSoSinkingTheOtherWins) {
    WhaleBehaviour& whale = SurfacedWhale("Minke", {0, 0, 12});
    Register();
    auto& spawner = GameObject::Create("Spawner").AddComponent<EnemySpawner>();
    // The fixture builds these two whalers, not the spawner, so its number of active ships is set
    // by hand to match.
    spawner.enemiesActive = 2;
    manager->whalerSpawner = spawner;
    WhalerAI& holder = Whaler("Holder", {0, 0, 0});
    holder.whaleTakeDistance = 1000.0f;
    Steps(1);
    Gun(holder).TieWhale(whale);
    // Built after the only whale was tied, so the register has nothing to hand it from its very
    // first step.
    Ref<WhalerAI> late = Whaler("Late", {50, 0, 50});
    Steps(2);
    EXPECT_FALSE(late) << "nothing to hunt";
    EXPECT_EQ(manager->remainingWhalers, 1) << "the one gone is no longer counted present";
    EXPECT_EQ(spawner.totalEnemiesToSpawn, 1) << "and is brought in again later";
    EXPECT_EQ(spawner.enemiesActive, 1);
    holder.GetComponent<Health>()->Damage(1000);
    Steps(1);
    EXPECT_TRUE(manager->decided()) << "the last whaler present was sunk";
    EXPECT_EQ(manager->remainingFishes, 1) << "and its whale swims free";
}

TEST_F(WhalerTest, AWhaleItsSightWillNotTakeBackIsGivenUpAfterTheNoShotLimit) {
    // The sight drops a whale the gun was not after and takes it back only
    // once it has left the sight and come in again: a hunt turning to that
    // whale while it lies within the sight could never fire.
    WhaleBehaviour& far = SurfacedWhale("Far", {0, 0, -80});
    WhaleBehaviour& near = SurfacedWhale("Near", {0, 0, 15});
    WhaleBehaviour& other = SurfacedWhale("Other", {80, 0, 0});
    Register();
    WhalerAI& whaler = Whaler("Whaler", {0, 0, 0});
    // Standing still keeps Near, at 15 m, inside the sight's 40 m and Far, at 80 m, outside it for
    // the whole test.
    whaler.GetComponent<NavMeshAgent>()->isStopped = true;
    Steps(static_cast<int>(1.0 / kStep));
    ASSERT_EQ(whaler.Trgtwhale.get(), &far);
    EXPECT_TRUE(HealthOf(near).isHealthy()) << "the sight dropped it";
    EXPECT_FLOAT_EQ(whaler.noShotSeconds, 0.0f) << "a whale out of reach is not counted";

    whaler.Trgtwhale = near;  // as after Far's death, the hunt turns to Near
    Gun(whaler).SetTarget(&near);
    auto& whales = WhaleTargeter::singleton->whales;
    // Three places must agree on the hunted whale: the whaler, its gun and the register's index.
    // The list runs Far, Near, Other, so the index becomes 1 and the next whale handed out is
    // Other at 2, not Near again.
    WhaleTargeter::singleton->currTargetInd = static_cast<int>(
        std::find(whales.begin(), whales.end(), Ref<WhaleBehaviour>(near)) - whales.begin());
    // The two waits end one second before the limit and one second after it, so the change must
    // fall between them.
    Steps(static_cast<int>((whaler.noShotLimit - 1.0f) / kStep));
    EXPECT_EQ(whaler.Trgtwhale.get(), &near) << "kept within the limit";
    EXPECT_TRUE(HealthOf(near).isHealthy()) << "and never struck";
    Steps(static_cast<int>(2.0 / kStep));
    EXPECT_EQ(whaler.Trgtwhale.get(), &other) << "the next living whale";
    EXPECT_EQ(Gun(whaler).targetWhale.get(), &other) << "handed to the gun";
}

}  // namespace
