/*
 * Steers a pod by rewriting its whales' waypointParent: the leader gets a waypoint, the others get
 * the leader's transform. After Start, events drive it: the leader's arrival advances the route,
 * while damage to a whale that leads or has led, or an absent reference object, brings a new
 * choice. Start fills the waypoint list before the first choice, which reads it.
 */
#include "mission/whale_group.h"

#include "mission/health.h"
#include "mission/whale_behaviour.h"
#include "platform/game_object.h"
#include "platform/log.h"

#include <algorithm>

namespace Brinora {

namespace {

void AddTree(Transform& node, std::vector<Ref<Transform>>& out) {
    for (Transform* child : node.children()) {
        out.emplace_back(child);
        AddTree(*child, out);
    }
}

bool IsHealthy(const WhaleBehaviour& whale) {
    const Health* health = whale.GetComponent<Health>();
    return health && health->isHealthy();
}

}  // namespace

void WhaleGroup::Start() {
    waypoints.clear();
    if (WayPointParent) {
        waypoints.emplace_back(WayPointParent);
        AddTree(*WayPointParent, waypoints);
    } else {
        Log::Error("\"", name(), "\" has no WayPointParent; its pod swims no route.");
    }
    for (const Ref<WhaleBehaviour>& whale : whales) {
        if (whale) whale->WPNotFound.AddListener(this, &WhaleGroup::ChooseNewLeader);
    }
    ChooseNewLeader();
}

void WhaleGroup::ChooseNewLeader() {
    // This must come before the erase below: currLeader is an index into the list as it stood, and
    // removing entries shifts it.
    const auto leaderIndex = static_cast<std::size_t>(currLeader);
    if (currLeader >= 0 && leaderIndex < whales.size() && whales[leaderIndex]) {
        whales[leaderIndex]->OnDestinationReached.RemoveListener(this, &WhaleGroup::MoveToNextWP);
    }
    std::erase_if(whales, [](const Ref<WhaleBehaviour>& whale) { return !whale; });
    // No break, so the last match wins: with whales 0 and 2 of three healthy, 2 leads. With none
    // healthy, currLeader keeps its value.
    for (std::size_t i = 0; i < whales.size(); ++i) {
        if (IsHealthy(*whales[i])) currLeader = static_cast<int>(i);
    }
    if (currLeader < 0 || static_cast<std::size_t>(currLeader) >= whales.size()) return;
    WhaleBehaviour& leader = *whales[static_cast<std::size_t>(currLeader)];
    // currWP outlives a change of leader, so the new one takes up the route where the old one left
    // it.
    if (!waypoints.empty()) leader.waypointParent = waypoints[static_cast<std::size_t>(currWP)];
    if (Health* health = leader.GetComponent<Health>()) {
        // A whale that leads twice is still told once per hit.
        health->onDamage.RemoveListener(this, &WhaleGroup::ChooseNewLeaderAdapter);
        health->onDamage.AddListener(this, &WhaleGroup::ChooseNewLeaderAdapter);
    }
    leader.OnDestinationReached.AddListener(this, &WhaleGroup::MoveToNextWP);
    for (const Ref<WhaleBehaviour>& whale : whales) {
        if (whale.get() != &leader) whale->waypointParent = leader.transform();
    }
    Log::Debug("Pod \"", name(), "\" follows ", leader.name());
}

void WhaleGroup::ChooseNewLeaderAdapter(int /*damgAmt*/) { ChooseNewLeader(); }

void WhaleGroup::MoveToNextWP() {
    if (waypoints.empty()) return;
    // Wraps at the end: with three waypoints the index runs 0, 1, 2, 0.
    currWP = currWP + 1 >= static_cast<int>(waypoints.size()) ? 0 : currWP + 1;
    const auto leaderIndex = static_cast<std::size_t>(currLeader);
    if (leaderIndex < whales.size() && whales[leaderIndex]) {
        whales[leaderIndex]->waypointParent = waypoints[static_cast<std::size_t>(currWP)];
    }
    Log::Debug("Pod \"", name(), "\" heads for waypoint ", currWP);
}

}  // namespace Brinora
