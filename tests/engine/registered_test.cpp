/*
 * Checks two lookups against a changing scene: the per-type list behind FindObjectsOfType and the
 * choice of Camera::main. The first test computes its expected answer by walking the active
 * objects, then compares list and walk after each change. The second switches tagged cameras on
 * and off and checks which one is picked. Both advance frames through the fixture's engine.
 */
#include "platform/registered.h"

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Listed : public Component, public Registered<Listed> {};
// Derives from Listed, so it has to turn up in searches for Listed although it has no Registered
// base of its own.
class ListedKind : public Listed {};

// What a walk over every active object finds, the order callers rely on.
std::vector<Listed*> Walked() {
    std::vector<Listed*> found;
    // The same vector is passed for each object visited, so GetComponents has to append to it. The
    // cast must name the exact type of `found`, since void* carries no type.
    GameObject::ForEachActiveObject(
        [](GameObject& object, void* out) {
            object.GetComponents(*static_cast<std::vector<Listed*>*>(out));
        },
        &found);
    return found;
}

std::vector<Listed*> FromTheList() {
    std::vector<Listed*> found;
    GameObject::FindObjectsOfType(found);
    return found;
}

struct RegisteredTest : ::testing::Test {
    TestEngine engine;
};

// The list must give what the walk gives, in its order, through every change a
// scene goes through: a rival's random pick and the bot's nearest-first ties
// both hang on the order.
TEST_F(RegisteredTest, TheListGivesWhatTheSceneWalkGivesInItsOrder) {
    // Creation order differs from the order in which components are added below, so a list kept in
    // order of registration would fail.
    GameObject& older = GameObject::Create("older");
    GameObject& middle = GameObject::Create("middle");
    GameObject& newer = GameObject::Create("newer");
    const struct {
        const char* step;
        void (*apply)(GameObject& older, GameObject& middle, GameObject& newer);
    } steps[] = {
        {"added to the newest object first",
         [](GameObject&, GameObject&, GameObject& n) { n.AddComponent<Listed>(); }},
        {"added later to an older object",
         [](GameObject& o, GameObject&, GameObject&) { o.AddComponent<Listed>(); }},
        {"a subclass, and a second on one object",
         [](GameObject& o, GameObject& m, GameObject&) {
             m.AddComponent<ListedKind>();
             o.AddComponent<Listed>();
         }},
        {"disabled components stay",
         [](GameObject&, GameObject& m, GameObject&) {
             m.GetComponent<Listed>()->SetEnabled(false);
         }},
        {"an inactive parent hides its child's",
         [](GameObject& o, GameObject&, GameObject& n) {
             // With newer under older, deactivating older hides the components of both, leaving
             // only middle's.
             n.transform().SetParent(&o.transform());
             o.SetActive(false);
         }},
        {"switched on again", [](GameObject& o, GameObject&, GameObject&) { o.SetActive(true); }},
        {"a clone joins at the end",
         [](GameObject&, GameObject& m, GameObject&) { Instantiate(m); }},
        {"a destroyed object leaves", [](GameObject&, GameObject& m, GameObject&) { Destroy(m); }},
    };
    // Steps build on each other, so their order matters. Each is compared before and after a frame
    // runs.
    for (const auto& step : steps) {
        step.apply(older, middle, newer);
        EXPECT_EQ(FromTheList(), Walked()) << step.step << ", in the frame";
        engine.Frames(1);
        EXPECT_EQ(FromTheList(), Walked()) << step.step << ", after the frame";
    }
    // Middle's ListedKind went with its object, so 2 + 1 + 1 remain.
    EXPECT_EQ(FromTheList().size(), 4u) << "two on older, newer's, the clone's";
}

TEST_F(RegisteredTest, TheMainCameraFollowsTheViewThatIsShown) {
    auto camera = [](const char* name, const char* tag) -> Camera& {
        GameObject& object = GameObject::Create(name);
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    };
    // Created first but untagged, so a lookup that ignored the tag would return it.
    camera("minimap", "Untagged");
    Camera& game = camera("game", Tags::MainCamera);
    Camera& observer = camera("observer", Tags::MainCamera);
    EXPECT_EQ(Camera::main(), &game) << "the first in scene order";

    game.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &observer);
    game.gameObject().SetActive(true);
    observer.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &game);
    // Observer's object is still inactive here, so disabling just this component leaves no tagged
    // camera available.
    game.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "the untagged one never stands in";
    game.SetEnabled(true);
    Destroy(game.gameObject());
    observer.gameObject().SetActive(true);
    engine.Frames(1);
    EXPECT_EQ(Camera::main(), &observer);
}

}  // namespace
