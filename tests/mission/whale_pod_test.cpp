// Whales together: a pod's leader and route, a healing zone's one patient at
// a time, and the register that hands whales out to the whalers.
#include "mission/whale_group.h"
#include "mission/whale_healer.h"
#include "tests/mission/whale_fixture.h"

#include <vector>

namespace {

using namespace Brinora;
using State = WhaleBehaviour::BehaviourStates;

class Pod : public WhaleTest {
protected:
    // Three whales abreast, swimming north, and a square route ahead of them.
    Pod() {
        Transform& route = Point("Route", {0, 0, 20});
        Point("wp1", {30, 0, 20}, &route);
        Point("wp2", {30, 0, 50}, &route);
        for (int i = 0; i < 3; ++i) {
            WhaleBehaviour& whale = Whale("whale" + std::to_string(i), {i * 8.0f - 8.0f, -3, 0});
            whale.offset = {i * 8.0f - 8.0f, 0, -6};  // station beside and behind the leader
            whale.stoppingDistance = 4.0f;
            whale.movementSpeed = 5.0f;
            whales.push_back(&whale);
        }
        whales[2]->offset = {};  // the leader heads for the waypoints themselves
        group = &GameObject::Create("Pod").AddComponent<WhaleGroup>();
        group->WayPointParent = route;
        for (WhaleBehaviour* whale : whales) group->whales.emplace_back(whale);
    }

    Transform* ParentOf(int whale) const { return whales[whale]->waypointParent.get(); }

    std::vector<WhaleBehaviour*> whales;
    WhaleGroup* group = nullptr;
};

TEST_F(Pod, TheLastHealthyWhaleLeadsTheRouteAndTheOthersFollowIt) {
    Steps(1);
    EXPECT_EQ(group->currLeader, 2);
    EXPECT_EQ(ParentOf(2), group->WayPointParent.get());
    EXPECT_EQ(ParentOf(0), &whales[2]->transform());
    EXPECT_EQ(ParentOf(1), &whales[2]->transform());
    // The leader reaches the route's root, then its first child; the group
    // switches the waypoint after each arrival.
    std::vector<int> waypointsSeen;
    whales[2]->OnDestinationReached.AddListener(
        [this, &waypointsSeen] { waypointsSeen.push_back(group->currWP); });
    Steps(1000);
    ASSERT_GE(waypointsSeen.size(), 3u);
    EXPECT_EQ(waypointsSeen[0], 1);
    EXPECT_EQ(waypointsSeen[1], 2);
    EXPECT_EQ(waypointsSeen[2], 0) << "back to the root after the last";
    const float gap =
        Vector3::Distance(whales[1]->transform().position(), whales[2]->transform().position());
    EXPECT_LT(gap, 25.0f) << "the followers keep up with the leader";
}

TEST_F(Pod, AHarpoonedLeaderPassesTheLeadAndEveryoneFollowsTheNewOne) {
    Steps(5);
    HealthOf(*whales[2]).Damage(3);
    EXPECT_EQ(group->currLeader, 1);
    EXPECT_EQ(ParentOf(1), group->WayPointParent.get());
    EXPECT_EQ(ParentOf(0), &whales[1]->transform());
    EXPECT_EQ(ParentOf(2), &whales[1]->transform()) << "the hurt one follows too";
    // A hit on the former leader still makes the pod choose: nobody healthy
    // moves, so the lead stays.
    HealthOf(*whales[2]).Damage(1);
    EXPECT_EQ(group->currLeader, 1);
}

TEST_F(Pod, ADestroyedLeaderLeavesNoFollowerWithoutAReferenceObject) {
    Steps(5);
    Destroy(whales[2]->gameObject());
    Destroy(whales[1]->gameObject());  // its neighbour in the list goes in the same frame
    Steps(1);
    Steps(1);  // the follower misses its leader and the pod chooses again
    ASSERT_EQ(group->whales.size(), 1u) << "both removed in one choice";
    EXPECT_EQ(group->currLeader, 0);
    EXPECT_EQ(ParentOf(0), group->WayPointParent.get());
    int notFound = 0;
    whales[0]->WPNotFound.AddListener([&notFound] { ++notFound; });
    Steps(50);
    EXPECT_EQ(notFound, 0) << "not stuck asking";
}

class Healer : public WhaleTest {
protected:
    // A 20 m healing zone round the origin that heals a point every 5 steps.
    Healer() {
        GameObject& zone = GameObject::Create("HealingZone");
        zone.AddComponent<BoxCollider>().SetSize({20, 20, 20});
        zone.GetComponent<BoxCollider>()->SetTrigger(true);
        healer = &zone.AddComponent<WhaleHealer>();
        healer->healingTime = 0.09f;
    }
    WhaleBehaviour& StillWhale(const std::string& name, Vector3 position) {
        WhaleBehaviour& whale = Whale(name, position);
        whale.movementSpeed = 0.0f;
        return whale;
    }

    WhaleHealer* healer = nullptr;
};

TEST_F(Healer, AHurtWhaleInsideIsHealedToFullAndBreathesAgain) {
    WhaleBehaviour& whale = StillWhale("whale", {0, -3, 0});
    Steps(2);
    State stateWhenHealed = State::Hurt;
    HealthOf(whale).onHealed.AddListener([&] { stateWhenHealed = whale.currState; });
    HealthOf(whale).Damage(4);
    Steps(2);
    EXPECT_EQ(healer->targetHealth.get(), &HealthOf(whale));
    Steps(20);
    EXPECT_EQ(HealthOf(whale).currHealth, 10) << "a point every 5 steps";
    EXPECT_TRUE(HealthOf(whale).isHealthy());
    // Its breathing countdown goes on from where it was (here run out), so
    // it may dive again at once.
    EXPECT_EQ(stateWhenHealed, State::Breathing);
    EXPECT_NE(whale.currState, State::Hurt);
    EXPECT_EQ(results->NumTreatedWhales, 1);
    Steps(20);
    EXPECT_EQ(results->NumTreatedWhales, 1) << "healed once";
}

TEST_F(Healer, HoldsOneWhaleUntilItIsHealedOrDeadOrAColliderLeaves) {
    // `second` joined the world first, so its contacts come first.
    WhaleBehaviour& second = StillWhale("second", {4, -3, 0});
    WhaleBehaviour& first = StillWhale("first", {-4, -3, 0});
    GameObject& buoy = GameObject::Create("buoy");
    buoy.AddComponent<SphereCollider>();
    buoy.AddComponent<Rigidbody>().SetIsKinematic(true);
    Steps(2);
    HealthOf(first).Damage(5);
    Steps(1);
    HealthOf(second).Damage(5);
    Steps(10);
    EXPECT_EQ(healer->targetHealth.get(), &HealthOf(first));
    EXPECT_EQ(HealthOf(second).currHealth, 5) << "waits its turn";

    // Anything leaving lets the healer choose again: now the first in order.
    buoy.transform().SetPosition({0, 50, 0});
    Steps(3);
    EXPECT_EQ(healer->targetHealth.get(), &HealthOf(second));
    const int firstHealth = HealthOf(first).currHealth;

    // The patient dies: the other one is taken on.
    HealthOf(second).Die();
    Steps(12);
    EXPECT_EQ(healer->targetHealth.get(), &HealthOf(first));
    EXPECT_GT(HealthOf(first).currHealth, firstHealth);
}

TEST_F(Healer, IgnoresWhatIsNotAWhale) {
    GameObject& hull = GameObject::Create("hull");
    hull.AddComponent<SphereCollider>();
    hull.AddComponent<Rigidbody>().SetIsKinematic(true);
    Health& health = hull.AddComponent<Health>();
    Steps(2);
    health.Damage(5);
    Steps(20);
    EXPECT_FALSE(healer->targetHealth);
    EXPECT_EQ(health.currHealth, 95);
}

TEST_F(WhaleTest, TheRegisterHandsOutWhalesInTurnSkippingGoneAndTiedOnes) {
    WhaleBehaviour& one = Whale("one", {0, -3, 0});
    WhaleBehaviour& two = Whale("two", {10, -3, 0});
    WhaleBehaviour& three = Whale("three", {20, -3, 0});
    WhaleTargeter& register_ = Register();
    EXPECT_EQ(WhaleTargeter::singleton.get(), &register_);
    ASSERT_EQ(register_.whales.size(), 3u) << "filled on waking";
    Steps(1);
    const std::vector<WhaleBehaviour*> order = {
        register_.getNextTarget(), register_.getNextTarget(), register_.getNextTarget(),
        register_.getNextTarget()};
    EXPECT_EQ(order, (std::vector<WhaleBehaviour*>{&one, &two, &three, &one}));

    HealthOf(two).Die();  // its death takes it off the list
    EXPECT_EQ(register_.getNextTarget(), &three);
    EXPECT_EQ(register_.getNextTarget(), &one);

    Transform& anchor = Point("anchor", {30, 1, 0});
    three.Tie(anchor);  // on a whaler's rope: no other whaler may have it
    EXPECT_EQ(register_.getNextTarget(), &one);
    EXPECT_EQ(register_.getNextTarget(), &one);

    Destroy(one.gameObject());  // carried off with a whaler, never dying here
    Steps(1);
    EXPECT_EQ(register_.getNextTarget(), nullptr) << "only a tied whale is left";
    HealthOf(three).Die();
    EXPECT_TRUE(register_.whales.empty());
    EXPECT_EQ(register_.getNextTarget(), nullptr);
}

}  // namespace
