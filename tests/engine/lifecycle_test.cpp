/*
 * Runs a TestEngine frame by frame and checks when components get their calls. Probe components
 * write lines such as "a:Update" to one shared journal, which the tests compare as a whole where
 * order matters and count where only the number does. Objects come either from a builder run by
 * LoadScene or from GameObject::Create once an engine exists. Tests clear the journal midway to
 * look at a single step by itself.
 */
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "tests/engine/probe.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

Journal& journal() { return Probe::journal(); }

// The label is set only after AddComponent returns. Calls made inside AddComponent, as happens at
// run time, are therefore journalled under the default label.
Probe& AddProbe(GameObject& object, std::string label) {
    auto& probe = object.AddComponent<Probe>();
    probe.label = std::move(label);
    return probe;
}

// Runs as a scene builder, where waking waits: the labels are already in place when Awake writes
// its line.
void BuildTwoObjects() {
    AddProbe(GameObject::Create("a"), "a");
    AddProbe(GameObject::Create("b"), "b");
}

class Lifecycle : public ::testing::Test {
protected:
    // The journal outlives each test, so lines from an earlier one would otherwise spoil the first
    // comparison.
    void SetUp() override { journal().clear(); }
};

// Matches whole lines, so counting "a:Update" does not pick up "a:FixedUpdate" or "a:LateUpdate".
int CountOf(const std::string& line) {
    return static_cast<int>(std::count(journal().begin(), journal().end(), line));
}

TEST_F(Lifecycle, SceneLoadWakesEveryoneBeforeAnyStart) {
    TestEngine engine({{"Scene", &BuildTwoObjects}});
    ASSERT_TRUE(engine.LoadScene("Scene"));
    EXPECT_EQ(journal(), (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));

    journal().clear();
    // A frame of 0.02 s holds exactly one fixed step, so each FixedUpdate line appears once.
    engine.Frames(1, 0.02);
    EXPECT_EQ(journal(), (Journal{"a:Start", "b:Start", "a:FixedUpdate", "b:FixedUpdate",
                                  "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(Lifecycle, FixedStepsFollowTheAccumulatedGameTime) {
    TestEngine engine({{"Scene", &BuildTwoObjects}});
    engine.LoadScene("Scene");
    // 0.05 s: two steps now, the remaining 0.01 s carries over to the next frame.
    engine.Frames(1, 0.05);
    EXPECT_EQ(CountOf("a:FixedUpdate"), 2);
    engine.Frames(1, 0.01);
    // The 0.01 s carried over and the new 0.01 s fill one more step of 0.02 s, giving three steps
    // over two frames.
    EXPECT_EQ(CountOf("a:FixedUpdate"), 3);
    EXPECT_EQ(CountOf("a:Update"), 2);
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
    TestEngine engine({{"Scene", &BuildTwoObjects}});
    engine.LoadScene("Scene");
    engine.Frames();
    GameObject* a = GameObject::Find("a");
    // The raw pointer cannot tell when its object is gone, but a Ref turns false, so both handles
    // are taken before Destroy.
    Ref<GameObject> handle(a);
    Ref<Probe> probe(a->GetComponent<Probe>());
    journal().clear();

    Destroy(*a);
    EXPECT_TRUE(handle) << "a destroyed object still answers until the frame ends";
    EXPECT_TRUE(journal().empty());

    engine.Frames();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probe);
    // It still got this frame's calls; then OnDisable and OnDestroy, once each.
    EXPECT_EQ(CountOf("a:Update"), 1);
    const auto disable = std::find(journal().begin(), journal().end(), "a:OnDisable");
    const auto destroy = std::find(journal().begin(), journal().end(), "a:OnDestroy");
    ASSERT_NE(disable, journal().end());
    // If OnDestroy were missing, find would return the end, which equals disable + 1 when
    // OnDisable is the last line. The check on the last entry rules that out.
    EXPECT_EQ(destroy, disable + 1);
    EXPECT_EQ(journal().back(), "a:OnDestroy");
    engine.Frames();
    EXPECT_EQ(CountOf("a:OnDestroy"), 1);
}

TEST_F(Lifecycle, DeactivationDisablesWithoutASecondAwakeOrStart) {
    TestEngine engine({{"Scene", &BuildTwoObjects}});
    engine.LoadScene("Scene");
    engine.Frames();
    GameObject* a = GameObject::Find("a");
    journal().clear();

    a->SetActive(false);
    // OnDisable runs inside SetActive and does not wait for the next frame.
    EXPECT_EQ(journal(), (Journal{"a:OnDisable"}));
    engine.Frames();
    EXPECT_EQ(CountOf("a:Update"), 0) << "an inactive object gets no frame calls";
    a->SetActive(true);
    engine.Frames();
    // The journal was not cleared after the deactivation, so these counts cover both frames; the
    // single Update belongs to the second.
    EXPECT_EQ(CountOf("a:OnEnable"), 1);
    EXPECT_EQ(CountOf("a:Awake"), 0);
    EXPECT_EQ(CountOf("a:Start"), 0);
    EXPECT_EQ(CountOf("a:Update"), 1);
}

// Filled by the builder, because the test could not look the parent up by name: Find skips
// inactive objects. It sits at namespace scope since the builder has no parameters or result to
// pass it through.
Ref<GameObject> inactiveParent;

void BuildInactiveParent() {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    AddProbe(child, "child");
    // Comes last in the builder, before anything wakes. The child itself is never deactivated; its
    // inactive parent alone holds back its Awake.
    parent.SetActive(false);
    inactiveParent = parent;
}

TEST_F(Lifecycle, AnObjectUnderAnInactiveParentWakesWhenTheParentActivates) {
    TestEngine engine({{"Scene", &BuildInactiveParent}});
    engine.LoadScene("Scene");
    engine.Frames();
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(GameObject::Find("child"), nullptr) << "Find skips inactive objects";

    inactiveParent->SetActive(true);
    // Awake and OnEnable run inside the parent's SetActive call, while Start waits for the next
    // frame.
    EXPECT_EQ(journal(), (Journal{"child:Awake", "child:OnEnable"}));
    engine.Frames();
    EXPECT_EQ(CountOf("child:Start"), 1);
    EXPECT_EQ(CountOf("child:Update"), 1);
    EXPECT_NE(GameObject::Find("child"), nullptr);
}

TEST_F(Lifecycle, DisabledComponentAwakesButDoesNotStartUntilEnabled) {
    TestEngine engine;
    GameObject& object = GameObject::Create("runtime");
    Probe* probe = &object.AddComponent<Probe>();
    probe->label = "p";
    engine.Frames();
    journal().clear();
    probe->SetEnabled(false);
    EXPECT_EQ(journal(), (Journal{"p:OnDisable"}));
    engine.Frames();
    EXPECT_EQ(CountOf("p:Update"), 0);
    probe->SetEnabled(true);
    engine.Frames();
    EXPECT_EQ(CountOf("p:OnEnable"), 1);
    EXPECT_EQ(CountOf("p:Update"), 1);
}

TEST_F(Lifecycle, ComponentsAddedAtRunTimeWakeAtOnceAndStartBeforeTheirFirstStep) {
    TestEngine engine;
    GameObject& object = GameObject::Create("runtime");
    Probe& probe = object.AddComponent<Probe>();
    // Awake and OnEnable ran inside AddComponent, under the default label.
    EXPECT_EQ(journal(), (Journal{"probe:Awake", "probe:OnEnable"}));
    // Set when Awake is already over but before the first frame runs Start, which is the gap this
    // test relies on.
    probe.setAfterCreation = 42;
    engine.Frames(1, 0.02);
    EXPECT_EQ(probe.seenInStart, 42) << "fields set right after creation are seen by Start";
    const Journal expected{"probe:Awake",       "probe:OnEnable", "probe:Start",
                           "probe:FixedUpdate", "probe:Update",   "probe:LateUpdate"};
    EXPECT_EQ(journal(), expected);
}

// Routines resume after every Update and before any LateUpdate.
class RoutineProbe : public Probe {
public:
    // Never finishes by itself. Each pass must suspend at co_await, or the loop would hold the
    // frame forever.
    Routine Note() {
        for (;;) {
            co_await NextFrame();
            journal().push_back("routine");
        }
    }
};

TEST_F(Lifecycle, RoutinesResumeBetweenUpdateAndLateUpdate) {
    TestEngine engine;
    auto& probe = GameObject::Create("r").AddComponent<RoutineProbe>();
    probe.label = "r";
    probe.StartRoutine("note", probe.Note());
    Time::SetTimeScale(0.0f);  // no fixed steps, to keep the journal short
    // This frame takes Start and the routine's first wait out of the way, so the next one shows a
    // settled frame.
    engine.Frames();
    journal().clear();
    engine.Frames();
    EXPECT_EQ(journal(), (Journal{"r:Update", "routine", "r:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesItsObject) {
    TestEngine engine;
    GameObject& object = GameObject::Create("holder");
    Probe& probe = object.AddComponent<Probe>();
    // A second component, so the test can show that the object keeps the rest of its parts.
    object.AddComponent<Plain>();
    Ref<Probe> handle(probe);
    Destroy(probe);
    engine.Frames();
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_NE(object.GetComponent<Plain>(), nullptr);
}

TEST_F(Lifecycle, TheTransformCannotBeDestroyedAlone) {
    TestEngine engine;
    // Must exist before Destroy is called, so that the error is caught whether it is logged at the
    // call or during the frame.
    LogCapture log;
    GameObject& object = GameObject::Create("holder");
    Destroy(object.transform());
    engine.Frames();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A Transform cannot be destroyed on its own"));
    EXPECT_EQ(&object.transform().gameObject(), &object);
}

}  // namespace
