/*
 * Tests two kinds of link that must not dangle: the per-class instance pointer of a scene
 * component, and a listener that removes itself from its event. The instance is set when a
 * component wakes and is empty again once the published one is destroyed. Destroy takes effect as
 * a frame ends, so the tests run a frame before they look again.
 */
#include "platform/scene_instance.h"

#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing of its own, so it shows the default: each one that wakes replaces the one before.
class Latest : public SceneInstance<Latest> {};

// Overrides Awake so that waking publishes only if no instance is set, and records whether it did.
class First : public SceneInstance<First> {
public:
    bool published = false;
    void Awake() override { published = PublishIfFirst(); }
};

struct SceneInstanceTest : ::testing::Test {
    TestEngine engine;
};

TEST_F(SceneInstanceTest, PublishedOnWakeAndAbsentOnceDestroyed) {
    Latest& one = GameObject::Create("one").AddComponent<Latest>();
    EXPECT_EQ(Latest::instance.get(), &one);
    Destroy(one.gameObject());
    engine.Frames();
    EXPECT_FALSE(Latest::instance);
}

TEST_F(SceneInstanceTest, TheLatestToWakeIsPublishedAndAnOlderOneLeavingKeepsIt) {
    Latest& older = GameObject::Create("older").AddComponent<Latest>();
    Latest& newer = GameObject::Create("newer").AddComponent<Latest>();
    EXPECT_EQ(Latest::instance.get(), &newer);
    // The older one no longer owns the pointer, so its destruction must not clear what newer has
    // published.
    Destroy(older.gameObject());
    engine.Frames();
    EXPECT_EQ(Latest::instance.get(), &newer);
}

TEST_F(SceneInstanceTest, PublishIfFirstKeepsTheFirstUntilItIsGone) {
    First& first = GameObject::Create("first").AddComponent<First>();
    First& second = GameObject::Create("second").AddComponent<First>();
    EXPECT_TRUE(first.published);
    EXPECT_FALSE(second.published);
    EXPECT_EQ(First::instance.get(), &first);
    Destroy(first.gameObject());
    engine.Frames();
    // The second object is still alive but is not promoted when the first goes; the place stays
    // empty until another one wakes.
    First& third = GameObject::Create("third").AddComponent<First>();
    EXPECT_TRUE(third.published);
}

TEST(ScopedListenerTest, ListensUntilItGoesAndOutlivesItsEventSafely) {
    int heard = 0;
    Event<int> event;
    {
        ScopedListener<int> listener(event, [&heard](int value) { heard += value; });
        event.Raise(2);
        // Moving hands the registration over instead of adding another, so the 3 raised below is
        // heard once and the total is 2 + 3 = 5.
        ScopedListener<int> moved = std::move(listener);
        EXPECT_FALSE(listener.listening());  // NOLINT(bugprone-use-after-move): the point
        EXPECT_TRUE(moved.listening());
        event.Raise(3);
    }
    // Both listeners went out of scope with the block, so the 100 reaches nobody.
    event.Raise(100);
    EXPECT_EQ(heard, 5);
    EXPECT_EQ(event.listenerCount(), 0);

    // Declared outside the block so that it outlives the event it is attached to. The event's end
    // must turn listening() false.
    ScopedListener<int> orphan;
    {
        Event<int> shortLived;
        orphan = ScopedListener<int>(shortLived, [&heard](int) { ++heard; });
        EXPECT_TRUE(orphan.listening());
    }
    EXPECT_FALSE(orphan.listening());
    orphan.Reset();  // the event is gone: nothing to remove, nothing touched
}

}  // namespace
