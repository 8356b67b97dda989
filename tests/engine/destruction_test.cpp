// What destruction hooks may and may not leave behind: no routine on a
// component that is about to be freed, and no live object under a freed parent.
// Run under the sanitizer build too: the faults these pin are uses after free.
#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/engine/probe.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// None means no hook starts the routine; the test starts it itself, straight after the Destroy
// call.
enum class Hook { None, OnDisable, OnDestroy };

// Starts a routine that writes to its own fields from the hook it is told to.
class Restarter : public Component {
public:
    Hook startIn = Hook::None;
    int ticks = 0;

    // The loop has no exit of its own, so a routine that got accepted stays active until something
    // stops it, and the active count gives it away.
    Routine Tick() {
        for (;;) {
            ++ticks;  // a use after free if this runs once the component is gone
            co_await NextFrame();
        }
    }
    void StartTicking() { StartRoutine("tick", Tick()); }
    void OnDisable() override {
        if (startIn == Hook::OnDisable) StartTicking();
    }
    void OnDestroy() override {
        if (startIn == Hook::OnDestroy) StartTicking();
    }
};

// What the test passes to Destroy. The Restarter dies in all three cases: with its object, alone
// while its object lives on, or through the parent above it.
enum class Doomed { Object, Component, Parent };

TEST(Destruction, ARoutineStartedOnSomethingBeingDestroyedIsRefused) {
    const struct {
        const char* what;
        Hook startIn;
        Doomed doomed;
    } cases[] = {
        {"right after Destroy(object)", Hook::None, Doomed::Object},
        {"right after Destroy(component)", Hook::None, Doomed::Component},
        {"right after Destroy(parent)", Hook::None, Doomed::Parent},
        {"OnDisable of a destroyed object", Hook::OnDisable, Doomed::Object},
        {"OnDestroy of a destroyed object", Hook::OnDestroy, Doomed::Object},
        {"OnDisable of a destroyed component", Hook::OnDisable, Doomed::Component},
        {"OnDestroy of a destroyed component", Hook::OnDestroy, Doomed::Component},
        {"OnDestroy under a destroyed parent", Hook::OnDestroy, Doomed::Parent},
    };
    for (const auto& c : cases) {
        // A new engine for each case, so a routine left by one case cannot be counted in the next.
        TestEngine engine;
        GameObject& parent = GameObject::Create("parent");
        GameObject& object = GameObject::Create("ship");
        object.transform().SetParent(&parent.transform());
        auto& restarter = object.AddComponent<Restarter>();
        restarter.startIn = c.startIn;
        engine.Frames();

        // Capture starts after the setup frame, so the error has to come from the destruction or
        // from the start attempt that follows it.
        LogCapture log;
        switch (c.doomed) {
            case Doomed::Object:
                Destroy(object);
                break;
            case Doomed::Component:
                Destroy(restarter);
                break;
            case Doomed::Parent:
                Destroy(parent);
                break;
        }
        // The reference can still be used here: Destroy only dooms the component, and the freeing
        // waits for the frames below.
        if (c.startIn == Hook::None) restarter.StartTicking();
        engine.Frames();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is being destroyed")) << c.what;
        // An assertion that stops the test, because a routine still active here would resume on a
        // freed component in the next frames.
        ASSERT_EQ(engine.engine().world().routines().activeCount(), 0u) << c.what;
        // Gives a routine that escaped the count the chance to resume, which a sanitizer build
        // would report.
        engine.Frames(2);
    }
}

// Shared by the test and the hook in Wreck. It reads as false once its object is destroyed, which
// is how the test sees that the leftover died.
Ref<GameObject> adopted;

enum class Leftover { CreatedChild, AdoptedLiveObject, AdoptedUnderADyingChild };

// In its OnDestroy, hangs an object under itself (or under its dying child).
class Wreck : public Component {
public:
    Leftover leftover = Leftover::CreatedChild;

    // Runs when the destruction of the wreck is already under way, so whatever is attached here
    // was not among its children when Destroy was called.
    void OnDestroy() override {
        switch (leftover) {
            case Leftover::CreatedChild: {
                GameObject& explosion = GameObject::Create("explosion");
                explosion.AddComponent<Probe>().label = "explosion";
                explosion.transform().SetParent(&transform());
                adopted = explosion;
                break;
            }
            case Leftover::AdoptedLiveObject:
                // Relies on the test having pointed adopted at the bystander before the wreck is
                // destroyed.
                adopted->transform().SetParent(&transform());
                break;
            case Leftover::AdoptedUnderADyingChild:
                // Child 0 is the hull part, the one child the test gives the wreck. It is dying
                // too, so the adopted object ends up two levels below the destroyed root.
                adopted->transform().SetParent(transform().GetChild(0));
                break;
        }
    }
};

TEST(Destruction, AnObjectLeftUnderADestroyedParentIsDestroyedWithIt) {
    for (const Leftover leftover :
         {Leftover::CreatedChild, Leftover::AdoptedLiveObject, Leftover::AdoptedUnderADyingChild}) {
        // The journal outlives the engine. Without this, the bystander entry of the second round
        // would satisfy the check in the third.
        Probe::journal().clear();
        TestEngine engine;
        GameObject& wreck = GameObject::Create("wreck");
        wreck.AddComponent<Wreck>().leftover = leftover;
        GameObject::Create("hull part").transform().SetParent(&wreck.transform());
        GameObject& bystander = GameObject::Create("bystander");
        bystander.AddComponent<Probe>().label = "bystander";
        GameObject& survivor = GameObject::Create("survivor");
        // Empty for CreatedChild, where the hook fills it in. An empty reference at the end would
        // prove little there, so the journal check below shows that the explosion really existed
        // and died.
        adopted =
            leftover == Leftover::CreatedChild ? Ref<GameObject>() : Ref<GameObject>(bystander);
        engine.Frames();

        LogCapture log;
        Destroy(wreck);
        engine.Frames();
        const int which = static_cast<int>(leftover);
        ASSERT_FALSE(adopted) << which;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is destroyed with it")) << which;
        const std::string label =
            leftover == Leftover::CreatedChild ? "explosion:OnDestroy" : "bystander:OnDestroy";
        EXPECT_NE(std::find(Probe::journal().begin(), Probe::journal().end(), label),
                  Probe::journal().end())
            << which << ": it gets its hooks like any destroyed object";
        // Four objects exist before the destruction, and the wreck and its hull part go. A created
        // explosion comes and goes, leaving bystander and survivor, so 2; an adopted bystander
        // dies as well, leaving 1.
        const std::size_t left = leftover == Leftover::CreatedChild ? 2u : 1u;
        EXPECT_EQ(engine.engine().world().objectCount(), left) << which;
        // The leftover must not be rescued by moving it under an unrelated object.
        EXPECT_EQ(survivor.transform().childCount(), 0) << which;
        engine.Frames();
    }
}

}  // namespace
