/*
 * Checks how a pool hands out, takes back and adds objects, using an empty game object as the
 * template. An object counts as in use while it is active, so taking one is two steps, asking the
 * pool and activating the result, and deactivating it is all that returns it. Pools are filled in
 * their first frame, which is why most tests start from a helper that sets the fields and then
 * runs one. The last tests cover a request made before that frame and the rule that one manager
 * exists at a time.
 */
#include "ship/pool_handler.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "ship/pool_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using Brinora::PoolHandler;
using Brinora::PoolManager;

GameObject& BuildShell() { return GameObject::Create("Shell"); }

class Pools : public ::testing::Test {
protected:
    // The template has to be registered before a test loads it by name.
    Pools() { Resources::Register("Shell", &BuildShell); }

    PoolHandler& MakePool(int size, bool willGrow) {
        auto& pool = GameObject::Create("ShellPool").AddComponent<PoolHandler>();
        pool.size = size;
        pool.willGrow = willGrow;
        pool.PooledObject = Resources::Load("Shell");
        // The pool fills itself in this frame, so its size, growth rule and template must be set
        // by now.
        engine.Frames(1);
        return pool;
    }
    // Takes an object and puts it in use.
    GameObject* TakeInUse(PoolHandler& pool) {
        // Asking does not reserve anything: until the object is activated, the next request gets
        // the same one.
        GameObject* object = pool.GetPooledObject();
        if (object) object->SetActive(true);
        return object;
    }

    TestEngine engine;
};

TEST_F(Pools, ObjectsAreMadeInactiveUnderThePoolAndComeBackWhenTheyDeactivate) {
    PoolHandler& pool = MakePool(3, false);
    ASSERT_EQ(pool.pool.size(), 3u);
    for (const Ref<GameObject>& object : pool.pool) {
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(object->transform().parent(), &pool.transform());
    }
    GameObject* first = TakeInUse(pool);
    EXPECT_EQ(first, pool.pool[0].get()) << "the first free one in creation order";
    EXPECT_EQ(TakeInUse(pool), pool.pool[1].get());
    first->SetActive(false);
    // The third object is free as well, but the search starts from the front.
    EXPECT_EQ(pool.GetPooledObject(), first);
}

TEST_F(Pools, WhenAllAreInUseAPoolGrowsOnlyIfAllowedAndWarnsOnceOtherwise) {
    struct Case {
        bool willGrow;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.willGrow);
        PoolHandler& pool = MakePool(3, c.willGrow);
        for (int i = 0; i < 3; ++i) ASSERT_NE(TakeInUse(pool), nullptr);
        // Capturing starts after the three allowed takes, so just the warnings of the refused or
        // growing requests are counted.
        LogCapture log;
        GameObject* fourth = TakeInUse(pool);
        if (c.willGrow) {
            ASSERT_NE(fourth, nullptr);
            EXPECT_EQ(pool.pool.size(), 4u);
            EXPECT_EQ(fourth->transform().parent(), &pool.transform());
            // Freed again, the pool keeps its four.
            for (const Ref<GameObject>& object : pool.pool) object->SetActive(false);
            for (int i = 0; i < 4; ++i) TakeInUse(pool);
            EXPECT_EQ(pool.pool.size(), 4u);
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        } else {
            EXPECT_EQ(fourth, nullptr);
            // A second refusal, to show that the warning is not repeated.
            EXPECT_EQ(pool.GetPooledObject(), nullptr);
            EXPECT_EQ(pool.pool.size(), 3u);
            EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "once per pool, not per refusal";
        }
        Destroy(pool.gameObject());
        engine.Frames(1);
    }
}

TEST_F(Pools, AnObjectDestroyedFromOutsideIsNeverHandedOut) {
    PoolHandler& pool = MakePool(2, false);
    Destroy(*pool.pool[0]);
    engine.Frames(1);
    // The pool's references go empty when their object is destroyed, and the empty slot is passed
    // over.
    EXPECT_EQ(pool.GetPooledObject(), pool.pool[1].get());
}

TEST_F(Pools, AnObjectHandedOutBeforeSetUpStaysInThePoolWhichIsToppedUpToItsSize) {
    // A launcher's Start may run before its pool's and ask a growing pool early.
    auto& pool = GameObject::Create("ShellPool").AddComponent<PoolHandler>();
    pool.size = 3;
    pool.willGrow = true;
    pool.PooledObject = Resources::Load("Shell");
    // No frame has run, so the pool is still empty and this request makes it grow by one.
    GameObject* early = TakeInUse(pool);
    ASSERT_NE(early, nullptr);

    engine.Frames(1);

    // Set-up counts the early object and adds the two that are missing; adding the full size would
    // give four.
    ASSERT_EQ(pool.pool.size(), 3u);
    EXPECT_EQ(pool.pool[0].get(), early);
    early->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), early) << "it comes back to its own pool";
}

TEST_F(Pools, TheFirstManagerIsTheInstanceAndASecondOneRemovesItself) {
    auto& first = GameObject::Create("Pools").AddComponent<PoolManager>();
    GameObject& secondObject = GameObject::Create("More pools");
    secondObject.AddComponent<PoolManager>();
    // The reference turns empty once the object is destroyed, where the plain one above would
    // dangle.
    Ref<GameObject> second(secondObject);
    engine.Frames(1);
    EXPECT_EQ(PoolManager::instance.get(), &first);
    EXPECT_FALSE(second);
}

}  // namespace
