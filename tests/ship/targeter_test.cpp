// Targeting through real trigger contacts: candidates are bodies that enter
// the targeter's capsule in physics steps.
#include "ship/targeter.h"

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Brinora::Targeter;
using Journal = std::vector<std::string>;

// Frames of 1/8 s: the countdown adds up exactly.
constexpr double kFrame = 0.125;

// Runs a Targeter against the real physics of a test engine and checks what it reports. The
// constructor builds a targeter with a 6 m trigger volume whose two events write lines into the
// journal; each test then places whales, runs frames and compares the journal. Whales become
// candidates through physics steps, so a placement or a teleport shows no effect until a frame has
// run. Expected times are counted in frames, the one in which a candidate enters included.
class Targeting : public ::testing::Test {
protected:
    Targeting() {
        GameObject& finder = GameObject::Create("finder");
        auto& volume = finder.AddComponent<CapsuleCollider>();
        volume.SetRadius(6.0f);
        volume.SetTrigger(true);
        targeter = &finder.AddComponent<Targeter>();
        targeter->targetTag = "Whale";
        // Two seconds are 16 frames of kFrame, so with a candidate entering in the first of them,
        // Frames(16) ends on the frame of the lock.
        targeter->TrgtAcquireTime = 2.0f;
        targeter->onAcquiredTarget.AddListener(
            [this](Transform& target) { journal.push_back("acquired " + target.name()); });
        // Records what target() gives during the event itself. That tells the ways of losing a
        // target apart: one that left the volume is still named here, while a destroyed or dropped
        // one reads as none.
        targeter->onLostTarget.AddListener([this] {
            journal.push_back(std::string("lost, target ") +
                              (targeter->target() ? targeter->target()->name() : "none"));
        });
    }

    // A floating body tagged as a whale; it enters at the next physics step.
    GameObject& Whale(const std::string& name, Vector3 position, bool trigger = false) {
        GameObject& whale = GameObject::Create(name);
        whale.SetTag("Whale");
        whale.transform().SetPosition(position);
        whale.AddComponent<BoxCollider>().SetTrigger(trigger);
        // Without gravity the whale stays where the test put it, so distances and bearings hold
        // for the whole run.
        whale.AddComponent<Rigidbody>().SetUseGravity(false);
        return whale;
    }
    void Frames(int count) { engine.Frames(count, kFrame); }

    Journal journal;  // outlives the engine: a targeter switched off at teardown still reports
    TestEngine engine;
    Targeter* targeter = nullptr;
};

TEST_F(Targeting, ACandidateIsLockedOnTheFrameTheDelayHasPassed) {
    Frames(1);
    EXPECT_FLOAT_EQ(targeter->getTargetLockStrength(), 1.0f);
    Whale("whale", {3, 0, 0});
    // Eight frames are 1 s of the 2 s delay, so the strength has fallen from 1 to 0.5. It runs
    // downwards: 1 means nothing is counted yet, 0 or less means the delay has passed.
    Frames(8);
    EXPECT_FLOAT_EQ(targeter->getTargetLockStrength(), 0.5f);
    Frames(7);
    EXPECT_TRUE(journal.empty()) << "1.875 s of countdown";
    Frames(1);
    EXPECT_EQ(journal, (Journal{"acquired whale"}));
    EXPECT_EQ(targeter->target()->name(), "whale");
    EXPECT_TRUE(targeter->hasTarget);
    Frames(4);
    EXPECT_LE(targeter->getTargetLockStrength(), 0.0f)
        << "the countdown stays run out while locked";
}

// Plain float sums may stop just short of the delay, for example 60 frames of 1/60 s against 1 s,
// and a lock that waited for the exact sum would come one frame late. The exact frame count is
// therefore checked, not a range.
TEST_F(Targeting, TheLockComesOnTheFirstFrameAtWhichTheDelayHasPassedAtAnyFrameRate) {
    // Frame times that floats do not add up exactly.
    struct Case {
        double frame;  // seconds
        float delay;   // seconds
        int frames;    // counting the frame the candidate entered
    } cases[] = {{1.0 / 60.0, 1.0f, 60}, {1.0 / 30.0, 2.0f, 60}, {0.1, 0.7f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        targeter->TrgtAcquireTime = c.delay;
        // The timer is set together with the delay, so that each case starts from a full countdown
        // whatever the case before left in it.
        targeter->acquireTimer = c.delay;
        journal.clear();
        GameObject& whale = Whale("whale", {3, 0, 0});
        int counted = 0;
        for (int frame = 0; frame < 1000 && journal.empty(); ++frame) {
            engine.Frames(1, c.frame);
            // Looked at after the frame has run: a frame that ends with no candidate in range is
            // left out, and the frame of entry counts as the first. The limit of 1000 frames ends
            // the loop if no lock ever comes.
            if (!targeter->targetsInRange.empty()) ++counted;
        }
        EXPECT_EQ(counted, c.frames);
        EXPECT_LE(targeter->getTargetLockStrength(), 0.0f);
        Destroy(whale);
        // The whale goes at the end of the first frame and the targeter notices in the second. The
        // loss line this writes is cleared at the start of the next case.
        engine.Frames(2, c.frame);
    }
}

TEST_F(Targeting, ACandidateHoldsOneEntryWhateverHappensToItsBodyOrToTheTargeter) {
    // A tied whale's body is replaced on every hunt; the targeter's ship may be
    // switched off and on. Neither may leave phantom candidates behind.
    GameObject& whale = Whale("whale", {3, 0, 0});
    Frames(2);
    for (int hunt = 0; hunt < 3; ++hunt) {
        // The body goes while its collider stays, then a new body comes a frame later. An entry
        // added for each new body without removing the old one would make the count grow to 4 over
        // three hunts.
        Destroy(*whale.GetComponent<Rigidbody>());
        Frames(1);
        whale.AddComponent<Rigidbody>().SetUseGravity(false);
        Frames(1);
    }
    EXPECT_EQ(targeter->targetsInRange.size(), 1u);

    targeter->gameObject().SetActive(false);
    // No frame has run since the switch, so the list must be emptied by switching off itself, not
    // by a later leave event.
    EXPECT_TRUE(targeter->targetsInRange.empty());
    targeter->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(targeter->targetsInRange.size(), 1u);

    whale.transform().SetPosition({500, 0, 0});
    // 20 frames are 2.5 s, longer than the delay, so a phantom entry would have had time to be
    // locked.
    Frames(20);
    EXPECT_TRUE(targeter->targetsInRange.empty());
    EXPECT_EQ(targeter->target(), nullptr) << "never locked 500 m outside a 6 m volume";
}

TEST_F(Targeting, OfTwoCandidatesAtTheSameDistanceTheLaterOneIsLocked) {
    Whale("first", {3, 0, 0});
    // One frame between the two makes the order of entry certain; both are then 3 m away.
    Frames(1);
    Whale("second", {-3, 0, 0});
    Frames(20);
    EXPECT_EQ(journal, (Journal{"acquired second"}));
}

TEST_F(Targeting, ALeavingTargetIsLostWhileStillReadableThenTheNextOneWaitsAFullDelay) {
    GameObject& near = Whale("near", {2, 0, 0});
    Whale("far", {4, 0, 0});
    Frames(16);
    ASSERT_EQ(journal, (Journal{"acquired near"}));

    near.transform().SetPosition({50, 0, 0});  // teleported out of range
    Frames(1);
    EXPECT_EQ(journal, (Journal{"acquired near", "lost, target near"}));
    EXPECT_EQ(targeter->target(), nullptr);
    // With the frame of the loss, 15 frames or 1.875 s have passed, still short of the delay. The
    // two frames that follow reach it whether or not the frame of the loss counts.
    Frames(14);
    EXPECT_EQ(journal.size(), 2u) << "a full delay again";
    Frames(2);
    EXPECT_EQ(journal.back(), "acquired far");
}

// Unlike a target that leaves, a destroyed one does not restart the countdown: it stays run out,
// so the next candidate is locked at once and no loss is reported in between.
TEST_F(Targeting, ADestroyedTargetIsReplacedInTheNextFrameWithoutDelayOrLoss) {
    GameObject& near = Whale("near", {2, 0, 0});
    Whale("far", {4, 0, 0});
    Frames(16);
    ASSERT_EQ(journal, (Journal{"acquired near"}));
    Destroy(near);
    Frames(1);  // destroyed at the end of this frame, and no leave event
    EXPECT_EQ(journal.size(), 1u);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"acquired near", "acquired far"}));
}

TEST_F(Targeting, ADestroyedTargetWithNoOtherCandidateIsLostInTheNextFrame) {
    GameObject& only = Whale("only", {2, 0, 0});
    Frames(16);
    Destroy(only);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"acquired only"}));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"acquired only", "lost, target none"}));
    EXPECT_FALSE(targeter->hasTarget);
    EXPECT_TRUE(targeter->targetsInRange.empty()) << "the search removed the destroyed entry";
    Frames(10);
    EXPECT_EQ(journal.size(), 2u) << "idle: nothing more to say";
}

TEST_F(Targeting, ATaggedTriggerAndAnUntaggedBodyAreNoCandidates) {
    Whale("ghost", {1, 0, 0}, true);
    // Whale() has already set the tag, but this replaces it before any physics step, so the body
    // enters untagged.
    Whale("rock", {-1, 0, 0}).SetTag("Untagged");
    Frames(20);
    EXPECT_TRUE(targeter->targetsInRange.empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(Targeting, ADroppedTargetIsNoCandidateUntilItEntersAgain) {
    GameObject& whale = Whale("whale", {2, 0, 0});
    Frames(16);
    targeter->DeselectCurrTrgt();
    // Dropping reports the loss inside the call, with no frame run, and the target is already
    // cleared when the listener reads it.
    EXPECT_EQ(journal, (Journal{"acquired whale", "lost, target none"}));
    EXPECT_TRUE(targeter->targetsInRange.empty());
    Frames(20);
    EXPECT_EQ(journal.size(), 2u);

    whale.transform().SetPosition({50, 0, 0});
    // One frame outside is needed: without a step at 50 m the physics would see no leaving and so
    // no new entry.
    Frames(1);
    whale.transform().SetPosition({2, 0, 0});
    Frames(16);
    EXPECT_EQ(journal.back(), "acquired whale");
}

// Dropping the target restarts the whole delay: a second candidate already
// in range waits the full two seconds, not what was left of the first lock.
TEST_F(Targeting, DroppingTheTargetRestartsTheFullLockDelayForTheNextCandidate) {
    Whale("near", {2, 0, 0});
    Whale("far", {4, 0, 0});
    Frames(16);
    ASSERT_EQ(journal, (Journal{"acquired near"}));
    targeter->DeselectCurrTrgt();
    EXPECT_FLOAT_EQ(targeter->getTargetLockStrength(), 1.0f) << "no part of a lock is kept";
    Frames(15);
    EXPECT_EQ(journal.size(), 2u) << "held for all but the last frame of the delay";
    EXPECT_GT(targeter->getTargetLockStrength(), 0.0f);
    // The 16th frame completes the delay; the second one is slack.
    Frames(2);
    EXPECT_EQ(journal.back(), "acquired far");
}

// A target is dropped when its angle is below the first limit and above the second at once. For
// −30 to 30 no angle can be both, so an ordinary range drops nothing; for 10 and −10 the whale's 0
// is both.
TEST_F(Targeting, AngleLimitsDropATargetOnlyWhenTheRangeIsInverted) {
    Whale("whale", {0, 0, 3});  // straight ahead: both angles 0
    Frames(16);
    ASSERT_EQ(journal, (Journal{"acquired whale"}));
    Frames(4);
    EXPECT_EQ(journal.size(), 1u) << "the default ranges drop nothing";
    targeter->XAngleRange = {-30.0f, 30.0f};
    Frames(4);
    EXPECT_EQ(journal.size(), 1u);
    // Below 10 and above −10 at once: the bearing within 10 degrees of the bow.
    targeter->XAngleRange = {10.0f, -10.0f};
    Frames(1);
    EXPECT_EQ(journal, (Journal{"acquired whale", "lost, target none"}));
}

}  // namespace
