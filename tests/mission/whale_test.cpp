// One whale on real physics steps: breathing, hurt and bleeding, dying and
// blinking out, the rope's tie and release, and the destination rules.
#include "mission/whale_effects.h"
#include "platform/log.h"
#include "tests/mission/whale_fixture.h"

#include <cmath>
#include <vector>

namespace {

using namespace Brinora;
using State = WhaleBehaviour::BehaviourStates;

TEST_F(WhaleTest, BreathesOnScheduleRisingAndDivingAgain) {
    WhaleBehaviour& whale = Whale("whale", {0, -3, 0});
    // Both times sit half a step below a round figure, so that rounding in the summed steps cannot
    // shift the count: 49 steps make 0.98, still short of 0.99, and 50 make 1.00.
    whale.breathTime = 0.99f;     // the 50th step runs it out
    whale.breathingTime = 0.49f;  // 25 steps at the surface
    whale.depthMoveSpeed = 5.0f;  // a tenth of the gap a step
    // The step on which each change was first seen.
    int rising = 0, surfaced = 0, dived = 0, secondRise = 0;
    float heightAtSurface = 0.0f, heightBeforeSecondRise = 0.0f;
    // Steps count from 1, so 0 can mean "not seen yet". Each later change is looked for once the
    // one before it has been seen; otherwise the first rise would also pass for the second.
    for (int step = 1; step <= 130; ++step) {
        Steps(1);
        if (!rising && whale.currState == State::MovingToSurface) rising = step;
        if (!surfaced && whale.isOnSurface) {
            surfaced = step;
            EXPECT_EQ(whale.currState, State::Breathing);
        }
        if (surfaced && !dived && !whale.isOnSurface) {
            dived = step;
            heightAtSurface = whale.transform().position().y;
            EXPECT_EQ(whale.currState, State::Swimming);
        }
        if (dived && !secondRise && whale.currState == State::MovingToSurface) {
            secondRise = step;
            heightBeforeSecondRise = whale.transform().position().y;
        }
    }
    EXPECT_EQ(rising, 50);
    EXPECT_EQ(surfaced, 51) << "the rise to the surface lasts one step";
    // 51 + 25 steps at the surface; the next rise then comes 50 steps later, at 126.
    EXPECT_EQ(dived, 76);
    EXPECT_EQ(secondRise, 126) << "50 more steps under water";
    // A tenth of the gap closes per step, so about 26 steps leave 3 × 0.9^26, or 0.19 m, which is
    // close to this limit. The 50 steps under water leave less than 2 cm to the swimming depth.
    EXPECT_GT(heightAtSurface, -0.2f) << "eased up to the breathing depth";
    EXPECT_LT(heightBeforeSecondRise, -2.9f) << "and back down while swimming";
    // 130 steps of 0.06 m make 7.8 m, so a stop in any phase longer than about 13 steps would fail
    // here.
    EXPECT_GT(whale.transform().position().z, 7.0f) << "swimming ahead at 3 m/s all along";
}

TEST_F(WhaleTest, AHitWhaleLiesHurtAndLeftAloneBleedsToDeathThenBlinksOut) {
    WhaleBehaviour& whale = Whale("whale", {0, -3, 0}, 3);
    whale.bleedOffSpeed = 3.0f;
    whale.breathTime = 0.5f;
    whale.breathingTime = 10.0f;
    // The breath runs out after about 25 steps, so 30 bring the whale to the surface, and the ten
    // seconds of breathing keep it there for the rest of the test.
    Steps(30);
    ASSERT_TRUE(whale.isOnSurface);
    Health& health = HealthOf(whale);
    health.Damage(1);
    EXPECT_EQ(whale.currState, State::Hurt);
    EXPECT_TRUE(whale.isOnSurface) << "kept while hurt";
    const Vector3 where = whale.transform().position();

    // Bleeding adds 3 × 0.02 = 0.06 a step: 16 steps make 0.96 and the 17th makes 1.02, which
    // costs one point. The hit left 2 of 3 points, so two rounds of 17 steps kill it.
    Steps(16);
    EXPECT_EQ(health.currHealth, 2) << "0.96 of a hit point so far";
    Steps(1);
    EXPECT_EQ(health.currHealth, 1) << "the 17th step passes 1";
    EXPECT_FLOAT_EQ(whale.bleedOffAmt, 0.0f) << "the 0.02 over is dropped";
    Steps(17);
    EXPECT_TRUE(health.isDead());
    EXPECT_EQ(whale.transform().position(), where) << "a hurt whale does not move";

    // Blinking: hidden after 10 frames, seen after 20, gone after the 80th.
    const Ref<GameObject> object = whale.gameObject();
    // Fetched while the whale still exists; the reference must not be used after the 80th frame,
    // when its object is gone. The Ref above can still be asked.
    MeshRenderer& body = *whale.GetComponentInChildren<MeshRenderer>();
    Steps(10);
    EXPECT_FALSE(body.enabled());
    EXPECT_FALSE(body.transform().GetChild(0)->GetComponent<MeshRenderer>()->enabled())
        << "the flukes blink with the body";
    Steps(10);
    EXPECT_TRUE(body.enabled());
    // 10 + 10 + 59 is the 79th frame, the last one on which the object must still be there.
    Steps(59);
    EXPECT_TRUE(object);
    Steps(1);
    EXPECT_FALSE(object);
}

TEST_F(WhaleTest, TheBlowShowsWhileItBreathesAndBloodWhileItIsHurt) {
    WhaleBehaviour& whale = Whale("whale", {0, -3, 0});
    whale.breathTime = 0.2f;
    whale.breathingTime = 10.0f;
    auto& effects = whale.gameObject().AddComponent<WhaleEffects>();
    for (const char* name : {"Blow", "Blood"}) {
        GameObject& spray = GameObject::Create(name);
        spray.transform().SetParent(&whale.transform(), false);
        auto& particles = spray.AddComponent<ParticleSystem>();
        // Keeps the sprays silent on their own, so that any emission seen below was switched on by
        // the effects.
        particles.playOnAwake = false;
        (std::string(name) == "Blow" ? effects.blow : effects.blood) = particles;
    }
    Steps(2);
    EXPECT_FALSE(effects.blow->isEmitting());
    EXPECT_FALSE(effects.blood->isEmitting());
    // Fourteen steps in all; the breath of 0.2 s runs out after about ten, so the whale is at the
    // surface by now.
    Steps(12);
    EXPECT_TRUE(effects.blow->isEmitting()) << "at the surface";
    HealthOf(whale).Damage(1);
    Steps(1);
    EXPECT_FALSE(effects.blow->isEmitting()) << "a hurt whale does not blow";
    EXPECT_TRUE(effects.blood->isEmitting());
    // Gives back the one point lost, which makes the whale whole and ends the hurt state.
    HealthOf(whale).Heal(1);
    Steps(1);
    EXPECT_FALSE(effects.blood->isEmitting());
}

TEST_F(WhaleTest, DamageToADeadWhaleStillHurtsItAndDyingTwiceBlinksOnce) {
    WhaleBehaviour& whale = Whale("whale", {0, -3, 0});
    WhaleBehaviour& other = Whale("other", {10, -3, 0});
    WhaleTargeter& register_ = Register();
    Steps(1);
    // A whaler carrying it off calls Die, and then its Health raises onDie too.
    whale.Die();
    // The second death reaches a whale already off the register. It must neither remove the other
    // whale nor start another blink.
    HealthOf(whale).Die();
    EXPECT_EQ(register_.whales.size(), 1u);
    EXPECT_EQ(register_.whales[0].get(), &other);
    EXPECT_EQ(whale.currState, State::Swimming) << "dying changes no state";
    HealthOf(whale).Damage(5);
    EXPECT_EQ(whale.currState, State::Hurt);
    // Two routines would both flip the renderer on the tenth frame and leave it visible, so a
    // hidden body proves that there is one.
    Steps(10);
    EXPECT_FALSE(whale.GetComponentInChildren<MeshRenderer>()->enabled())
        << "one blink routine, not two cancelling each other";
}

// Tying turns the parenting round: the tying point, normally a child of the whale, goes under the
// anchor and the whale goes under the tying point. The whale therefore follows the ship through
// its transforms, without a body of its own, until UnTie reverses it all.
TEST_F(WhaleTest, ATieHangsTheWhaleFromTheAnchorByItsTyingPointAndUnTieDropsItBack) {
    GameObject& ship = GameObject::Create("whaler");
    ship.transform().SetPosition({20, 0, 0});
    Transform& anchor = Point("anchor", {20, 1, -3}, &ship.transform());
    anchor.SetRotation(Quaternion::Euler(0, 90, 0));
    WhaleBehaviour& whale = Whale("whale", {0, -3, 0});
    // The mass and constraints set here are what the body made by UnTie must carry, as checked at
    // the end.
    whale.mass = 500.0f;
    whale.constraints = RigidbodyConstraints::FreezeRotation;
    Transform& tie = *whale.tyingPoint;
    Steps(1);

    whale.Tie(anchor);
    whale.Tie(anchor);  // a second rope changes nothing
    EXPECT_TRUE(whale.isTied());
    EXPECT_EQ(tie.parent(), &anchor);
    EXPECT_EQ(whale.transform().parent(), &tie);
    EXPECT_NEAR(Vector3::Distance(tie.position(), anchor.position()), 0.0f, 1e-4f);
    // The tying point sat 2 m ahead of the whale's centre; now the whale
    // hangs 2 m behind the anchor's forward (east).
    EXPECT_NEAR(whale.transform().position().x, 18.0f, 1e-3f);
    // The old body is looked for after a step, since its removal need not be complete when Tie
    // returns.
    Steps(1);
    EXPECT_EQ(Bodies(whale), 0);
    ship.transform().Translate({0, 0, 10});
    EXPECT_NEAR(whale.transform().position().z, -3.0f + 10.0f, 1e-3f) << "carried by the ship";

    whale.UnTie();
    EXPECT_FALSE(whale.isTied());
    EXPECT_EQ(whale.transform().parent(), nullptr);
    EXPECT_EQ(tie.parent(), &whale.transform());
    // The anchor had turned the whale to the east; release drops that rotation and sets the whale
    // at breathing depth, whatever the anchor's height.
    EXPECT_EQ(whale.transform().rotation(), Quaternion::identity());
    EXPECT_FLOAT_EQ(whale.transform().position().y, whale.breathingDepth);
    ASSERT_EQ(Bodies(whale), 1);
    const Rigidbody& body = *whale.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body.mass(), 500.0f);
    EXPECT_FALSE(body.useGravity());
    EXPECT_EQ(body.constraints(), RigidbodyConstraints::FreezeRotation);
    whale.UnTie();  // a free whale has nothing to undo
    EXPECT_EQ(Bodies(whale), 1);
}

// With no step between the two calls, the old body may still be on the object when release wants a
// new one. The whale must end up with one body, not with two or none.
TEST_F(WhaleTest, UnTieInTheFrameOfTheTieLeavesOneBody) {
    Transform& anchor = Point("anchor", {5, 1, 0});
    WhaleBehaviour& whale = Whale("whale", {0, -3, 0});
    Steps(1);
    whale.Tie(anchor);
    whale.UnTie();
    const float released = whale.transform().position().z;
    Steps(2);
    EXPECT_EQ(Bodies(whale), 1) << "the new body came once the old one was gone";
    Steps(3);
    EXPECT_EQ(Bodies(whale), 1);
    // Five steps at 0.06 m would make 0.3 m; the lower limit allows for steps spent without a
    // body.
    EXPECT_GT(whale.transform().position().z, released + 0.1f) << "and it swims on with it";
}

TEST_F(WhaleTest, AWhaleHealedOnTheRopeIsUntiedAndBreathes) {
    Transform& anchor = Point("anchor", {5, 1, 0});
    WhaleBehaviour& whale = Whale("whale", {0, -3, 0});
    Steps(1);
    HealthOf(whale).Damage(1);
    whale.Tie(anchor);
    // Unlike the test before, a step passes on the rope, so the old body is gone before the
    // release.
    Steps(1);
    // This reaches full health, and the checks follow without a step: the untying, the change of
    // state and the count all happen inside the Heal call.
    HealthOf(whale).Heal(1);
    EXPECT_FALSE(whale.isTied());
    EXPECT_EQ(whale.currState, State::Breathing);
    EXPECT_EQ(results->NumTreatedWhales, 1);
    Steps(2);
    EXPECT_EQ(Bodies(whale), 1);
}

TEST_F(WhaleTest, WithoutAReferenceObjectAWhaleKeepsItsHeadingUntilOneIsGiven) {
    // Kept away from the origin on purpose: an unset destination read as (0, 0, 0) would pull the
    // heading off east and show up below.
    WhaleBehaviour& whale = Whale("whale", {10, -3, 10});
    whale.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // east
    whale.stoppingDistance = 1.0f;
    whale.offset = {0, 0, 5};
    int notFound = 0;
    whale.WPNotFound.AddListener([&notFound] { ++notFound; });
    Steps(20);
    EXPECT_EQ(notFound, 20) << "asked for every step";
    EXPECT_FALSE(whale.hasDestination());
    EXPECT_NEAR(whale.transform().eulerAngles().y, 90.0f, 1e-3f) << "not turned to the origin";
    // 10 + 20 steps × 0.06 m: it goes on swimming without a destination.
    EXPECT_NEAR(whale.transform().position().x, 11.2f, 1e-3f);

    Transform& parent = Point("parent", {10, 0, 40});
    whale.waypointParent = parent;
    Steps(1);
    EXPECT_TRUE(whale.hasDestination());
    // The parent's position plus the offset of 5 m along z.
    EXPECT_EQ(whale.currDestination, (Vector3{10, 0, 45}));
    Steps(60);
    const float yaw = whale.transform().eulerAngles().y;
    // North is where yaw wraps, and the goal lies slightly to the west of the whale, so headings
    // on both sides of 0 must pass.
    EXPECT_TRUE(yaw < 60.0f || yaw > 300.0f) << "turned north toward it: " << yaw;
}

TEST_F(WhaleTest, StandingOnItsDestinationAWhaleKeepsItsHeading) {
    WhaleBehaviour& whale = Whale("whale", {0, -3, 0});
    whale.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    whale.movementSpeed = 0.0f;
    whale.stoppingDistance = 0.0f;
    // Straight above the whale, so there is no horizontal direction to turn to; with no speed it
    // also stays there.
    whale.waypointParent = Point("here", {0, 0, 0});
    Steps(5);
    EXPECT_NEAR(whale.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(WhaleTest, MissingSingletonsAreReportedOnceAndSkipped) {
    Destroy(*GameManager::instance);
    Destroy(*WorldUI::instance);
    Destroy(*ResultScreen::instance);
    // Lets the destruction finish before the whale exists. The log is captured from here on, so it
    // holds what this whale causes and nothing from the teardown. WhaleTargeter needs no
    // destroying, as this test never makes one.
    Steps(1);
    LogCapture log;
    WhaleBehaviour& whale = Whale("whale", {0, -3, 0});
    Steps(1);
    HealthOf(whale).Damage(1);
    // The second hit meets the same missing objects again, which is what puts "once" to the test.
    HealthOf(whale).Damage(1);
    HealthOf(whale).Heal(5);
    HealthOf(whale).Die();
    Steps(1);
    for (const char* field : {"GameManager.instance", "WorldUI.instance", "ResultScreen.instance",
                              "WhaleTargeter.singleton"}) {
        int count = 0;
        for (const LogEntry& entry : log.entries()) {
            // The condition adds 1 for each error naming the field. Requiring exactly 1 fails on
            // silence as well as on repeats.
            count += entry.level == LogLevel::Error && entry.text.find(field) != std::string::npos;
        }
        EXPECT_EQ(count, 1) << field;
    }
}

}  // namespace
