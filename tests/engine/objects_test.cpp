/*
 * Exercises the object model: transforms in a hierarchy, activation, component lookup, searches by
 * name and tag, and handles to destroyed objects. The tests build small object trees directly in a
 * fresh engine, without loading a scene, and check the results through the public calls. Most
 * effects show at once, but destruction lands only at the end of a frame, so tests that destroy
 * something run a frame before checking. Probe serves as a component to add, find and destroy.
 */
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/engine/probe.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// The tolerance absorbs rounding from rotations. Failures are reported at these lines rather than
// at the caller's, and as EXPECT does not stop the test, all three axes are compared.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct ObjectsTest : ::testing::Test {
    TestEngine engine;
};

TEST_F(ObjectsTest, ChildPlacementComposesParentPositionRotationAndScale) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    // Passing false keeps the child's local values instead of its world placement. The local
    // offset set next is then scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the parent's
    // 10 to x = 12.
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +z into +x; scale 2 doubles the offset.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    // The same chain backwards: (10, 5, 0) less the parent's position is (0, 5, 0), the yaw leaves
    // y alone, and dividing by the scale of 2 gives 2.5.
    child.transform().SetPosition({10, 5, 0});
    ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

TEST_F(ObjectsTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    parent.transform().SetPosition({5, 0, 5});
    child.transform().SetPosition({1, 2, 3});
    // By default the world placement is kept and the local position is worked out anew: (1, 2, 3)
    // - (5, 0, 5) = (-4, 2, -2).
    child.transform().SetParent(&parent.transform());
    ExpectNear(child.transform().position(), {1, 2, 3});
    ExpectNear(child.transform().localPosition(), {-4, 2, -2});
}

TEST_F(ObjectsTest, EulerAnglesRoundTrip) {
    // A yaw of 200 must come back as 200, not as the equal turn of -160. The pitch of 30 stays
    // away from 90, where yaw and roll can no longer be told apart.
    const Vector3 angles{30, 200, 10};
    const Vector3 back = Quaternion::Euler(angles).eulerAngles();
    ExpectNear(back, angles);
}

TEST_F(ObjectsTest, ChildrenKeepTheirBuildOrder) {
    GameObject& map = GameObject::Create("map");
    // Deliberately not in alphabetical order, so children sorted by name would fail.
    for (const char* name : {"c", "a", "b"}) {
        GameObject::Create(name).transform().SetParent(&map.transform());
    }
    ASSERT_EQ(map.transform().childCount(), 3);
    EXPECT_EQ(map.transform().GetChild(0)->name(), "c");
    EXPECT_EQ(map.transform().Find("b")->GetSiblingIndex(), 2);
    // Moving b from index 2 to the front pushes c to 1 and a to 2.
    map.transform().Find("b")->SetSiblingIndex(0);
    EXPECT_EQ(map.transform().GetChild(0)->name(), "b");
    EXPECT_EQ(map.transform().Find("c")->GetSiblingIndex(), 1);
}

TEST_F(ObjectsTest, AnObjectCannotBecomeItsOwnDescendant) {
    LogCapture log;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    // This would close a loop in the hierarchy, in which a walk up the parents never ends. The
    // call is refused with a logged error, and the parent stays a root.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "its own descendant"));
}

TEST_F(ObjectsTest, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject& root = GameObject::Create("root");
    GameObject& middle = GameObject::Create("middle");
    GameObject& leaf = GameObject::Create("leaf");
    middle.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&middle.transform());
    root.SetActive(false);
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    // Switched off while its root is off too, so turning the root on again is not enough: the leaf
    // is active only when it and all its ancestors are.
    middle.SetActive(false);
    root.SetActive(true);
    EXPECT_FALSE(leaf.activeInHierarchy());
    middle.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    leaf.transform().SetParent(nullptr);
    root.SetActive(false);
    EXPECT_TRUE(leaf.activeInHierarchy()) << "a detached object no longer follows its old parent";
}

TEST_F(ObjectsTest, ComponentsAreFoundOnTheObjectAndInChildren) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&root.transform());
    Probe& probe = child.AddComponent<Probe>();
    EXPECT_EQ(root.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &probe);
    // The search starts at the component's own object, so it finds the child's Transform before
    // the root's. Likewise, GetComponentsInChildren below counts the root itself: two transforms.
    EXPECT_EQ(probe.GetComponentInParent<Transform>(), &child.transform());
    EXPECT_EQ(root.GetComponentsInChildren<Transform>().size(), 2u);

    child.SetActive(false);
    // Inactive objects are skipped unless true is passed.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &probe);
}

// Searches that run every frame keep their result while the revision holds, so
// it must move for every change that alters what FindObjectsOfType returns.
TEST_F(ObjectsTest, ActiveSetRevisionHoldsOverQuietFramesAndMovesWithEveryChange) {
    GameObject& holder = GameObject::Create("holder");
    GameObject& other = GameObject::Create("other");
    // Lets the effects of creating the two objects settle before the first reading.
    engine.Frames(1);
    std::uint64_t seen = GameObject::ActiveSetRevision();
    engine.Frames(3);
    EXPECT_EQ(GameObject::ActiveSetRevision(), seen) << "nothing changed";

    // The rows build on one another and their order matters: the parent rows need the holder
    // active and, from the first of them on, under the other object; the component must still
    // exist when its row destroys it; and the holder itself goes last.
    const struct {
        const char* change;
        void (*apply)(GameObject& holder, GameObject& other);
    } changes[] = {
        {"component added", [](GameObject& h, GameObject&) { h.AddComponent<Probe>(); }},
        {"object switched off", [](GameObject& h, GameObject&) { h.SetActive(false); }},
        {"object switched on", [](GameObject& h, GameObject&) { h.SetActive(true); }},
        {"parent switched off",
         [](GameObject& h, GameObject& o) {
             h.transform().SetParent(&o.transform());
             o.SetActive(false);
         }},
        {"parent switched on", [](GameObject&, GameObject& o) { o.SetActive(true); }},
        {"component destroyed",
         [](GameObject& h, GameObject&) { Destroy(*h.GetComponent<Probe>()); }},
        {"object made", [](GameObject&, GameObject&) { GameObject::Create("new"); }},
        {"object destroyed", [](GameObject& h, GameObject&) { Destroy(h); }},
    };
    for (const auto& change : changes) {
        change.apply(holder, other);
        engine.Frames(1);  // destruction lands at the end of the frame
        EXPECT_NE(GameObject::ActiveSetRevision(), seen) << change.change;
        // Taken anew after every row, so a row is measured against the state just before it and an
        // earlier change cannot make it pass.
        seen = GameObject::ActiveSetRevision();
    }
}

TEST_F(ObjectsTest, NameTagAndLayerAndLookups) {
    GameObject& whale = GameObject::Create("Whale 1");
    whale.SetTag("Whale");
    whale.SetLayer(4);
    GameObject::Create("Whale 2").SetTag("Whale");
    EXPECT_TRUE(whale.CompareTag("Whale"));
    EXPECT_EQ(whale.layer(), 4);
    EXPECT_EQ(GameObject::Find("Whale 1"), &whale);
    // Two objects carry the tag by now; the one created first is expected.
    EXPECT_EQ(GameObject::FindWithTag("Whale"), &whale);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Whale").size(), 2u);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
}

// Every kind of handle goes absent once its target is gone, and a reused
// slot does not bring an old handle back.
TEST_F(ObjectsTest, RefsGoAbsentForEveryKindAndNeverComeBack) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Transform> childTransform(child.transform());
    Ref<Probe> probe(child.AddComponent<Probe>());
    // A handle to a component converts to a handle to its base type and must go absent with the
    // same target.
    Ref<Component> asBase = probe;
    EXPECT_TRUE(parentRef && childRef && childTransform && probe && asBase);

    // Only the parent is destroyed; the child, its transform and its probe go with it, so all five
    // handles must turn absent.
    Destroy(parent);
    engine.Frames();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childTransform);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(probe.get(), nullptr);

    // Two objects were freed, so sixteen new ones with probes give their slots ample chance to be
    // used again. A handle that knew only its slot would now find a stranger there.
    for (int i = 0; i < 16; ++i) GameObject::Create("reuse").AddComponent<Probe>();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(Ref<GameObject>() == nullptr);
}

}  // namespace
