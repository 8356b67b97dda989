/*
 * Pins down who an event calls, in what order, and how adding, removing or destroying listeners
 * around a Raise changes that. Component listeners and lambdas append what they hear to one shared
 * list, which the fixture clears before each test, so most checks compare that list with the exact
 * calls expected. The engine in the fixture hosts the component listeners and runs the frame that
 * completes their destruction.
 */
#include "platform/event.h"

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> heard;

class Listener : public Component {
public:
    std::string label;
    void OnValue(int value) { heard.push_back(label + std::to_string(value)); }
    void Other(int value) { heard.push_back(label + "other" + std::to_string(value)); }
};

struct EventTest : ::testing::Test {
    void SetUp() override { heard.clear(); }
    Listener& Make(const char* label) {
        auto& listener = GameObject::Create(label).AddComponent<Listener>();
        listener.label = label;
        return listener;
    }
    TestEngine engine;
    Event<int> event;
};

TEST_F(EventTest, ListenersAreCalledInTheOrderTheyWereAdded) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    // Added in the reverse of creation order, so calling by object age would give a different
    // result.
    event.AddListener(&b, &Listener::OnValue);
    event.AddListener([](int value) { heard.push_back("f" + std::to_string(value)); });
    event.AddListener(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"b1", "f1", "a1"}));
}

TEST_F(EventTest, RemovalByPairTakesOnlyThatPair) {
    Listener& a = Make("a");
    event.AddListener(&a, &Listener::OnValue);
    event.AddListener(&a, &Listener::Other);
    event.RemoveListener(&a, &Listener::OnValue);
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"aother2"}));
}

TEST_F(EventTest, RemovalByToken) {
    const EventToken token = event.AddListener([](int) { heard.push_back("f"); });
    event.AddListener([](int) { heard.push_back("g"); });
    event.RemoveListener(token);
    event.Raise(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"g"}));
}

TEST_F(EventTest, ADestroyedListenerIsDroppedNeverCalled) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    event.AddListener(&a, &Listener::OnValue);
    event.AddListener(&b, &Listener::OnValue);
    Destroy(a.gameObject());
    // Destroy takes effect during a frame; the listener is gone by the time of the Raise.
    engine.Frames();
    event.Raise(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"b3"}));
    // Down from 2: the dead entry is removed from the list, not just skipped.
    EXPECT_EQ(event.listenerCount(), 1);
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    // Declared first so the lambda can capture it by reference; it is filled in below, before the
    // first Raise reads it.
    EventToken second;
    event.AddListener([&](int value) {
        heard.push_back("first" + std::to_string(value));
        if (value == 1) {
            event.RemoveListener(second);
            event.AddListener([](int v) { heard.push_back("late" + std::to_string(v)); });
        }
    });
    second =
        event.AddListener([](int value) { heard.push_back("second" + std::to_string(value)); });
    event.Raise(1);
    // The second listener was removed before its turn and still hears this Raise, while the one
    // just added does not.
    EXPECT_EQ(heard, (std::vector<std::string>{"first1", "second1"}));
    heard.clear();
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first2", "late2"}));
}

TEST_F(EventTest, AListenerMayAddManyDuringARaiseWithoutBeingMoved) {
    int calls = 0;
    event.AddListener([&](int) {
        ++calls;
        // If growing the list moved the running lambda, its captures would be read from freed
        // storage on a later pass of this loop.
        for (int i = 0; i < 100; ++i) event.AddListener([](int) {});
    });
    event.Raise(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.listenerCount(), 101);
}

TEST_F(EventTest, ACopiedEventStartsWithoutListeners) {
    event.AddListener([](int) { heard.push_back("f"); });
    Event<int> copy = event;
    copy.Raise(0);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
