/*
 * Flies pooled bullets and timed effects through whole engine frames and checks when each one
 * ends. A bullet is taken from its pool, placed, then fired; when its path is used up it goes
 * inactive and a spark from the effect pool appears at that spot. The fixture builds both pools
 * through PoolManager, with a single spark so that one use exhausts the effect pool.
 */
#include "ship/bullet.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "ship/life_span_object.h"
#include "ship/pool_handler.h"
#include "ship/pool_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using Brinora::Bullet;
using Brinora::LifeSpanObject;
using Brinora::PoolHandler;
using Brinora::PoolManager;

// Frames of 1/64 s: every time below adds up exactly in binary.
constexpr double kFrame = 1.0 / 64.0;

// Template for the hit effect: 0.25 s is exactly 16 frames of kFrame.
GameObject& BuildSpark() {
    GameObject& spark = GameObject::Create("Spark");
    spark.AddComponent<LifeSpanObject>().maxLifeSpan = 0.25f;
    return spark;
}

GameObject& BuildTracer() {
    GameObject& tracer = GameObject::Create("Tracer");
    tracer.AddComponent<Bullet>().speed = 100.0f;
    return tracer;
}

class Tracers : public ::testing::Test {
protected:
    // The templates are registered first because MakePool loads them by name.
    Tracers() {
        Resources::Register("Spark", &BuildSpark);
        Resources::Register("Tracer", &BuildTracer);
        auto& manager = GameObject::Create("Pools").AddComponent<PoolManager>();
        manager.bulletHitFXPool = MakePool("Spark", 1);
        manager.MGBulletPool = MakePool("Tracer", 2);
        // The pools fill during this frame, not on AddComponent, since their size and template are
        // set only afterwards. Spark() indexes the pool directly and relies on it being filled.
        engine.Frames(1, kFrame);
    }

    PoolHandler& MakePool(const char* templateName, int size) {
        auto& pool =
            GameObject::Create(std::string(templateName) + "Pool").AddComponent<PoolHandler>();
        pool.size = size;
        pool.PooledObject = Resources::Load(templateName);
        return pool;
    }
    // Places a free tracer without firing it. The position and rotation must be set before Fire,
    // as they decide where the path starts and leads. The pool must have a tracer free, since the
    // result is used unchecked.
    Bullet& TakeTracer(Vector3 position, Quaternion rotation) {
        GameObject& tracer = *PoolManager::instance->MGBulletPool->GetPooledObject();
        tracer.transform().SetPosition(position);
        tracer.transform().SetRotation(rotation);
        return *tracer.GetComponent<Bullet>();
    }
    // Reads the slot itself instead of asking the pool for a free object, so the spark is found
    // even while it is in use.
    GameObject& Spark() { return *PoolManager::instance->bulletHitFXPool->pool[0]; }

    TestEngine engine;
};

TEST_F(Tracers, ATimedObjectLivesForItsLifeSpanAndThenGoesBackToItsPool) {
    GameObject& spark = Spark();
    spark.GetComponent<LifeSpanObject>()->Activate();
    EXPECT_TRUE(spark.activeSelf());
    engine.Frames(15, kFrame);
    EXPECT_TRUE(spark.activeSelf());
    engine.Frames(1, kFrame);  // 16 frames: 0.25 s
    EXPECT_FALSE(spark.activeSelf());
    // With one spark in the pool, getting it back shows that it counts as free again.
    EXPECT_EQ(PoolManager::instance->bulletHitFXPool->GetPooledObject(), &spark);
}

TEST_F(Tracers, ABulletFliesItsDistanceAndLeavesAHitEffectAtTheEndOfItsPath) {
    // 50 m at 100 m/s, heading along world +x from (0, 1, 0).
    const Quaternion heading = Quaternion::Euler(0, 90, 0);
    Bullet& tracer = TakeTracer({0, 1, 0}, heading);
    // Fire returns the flight time in seconds, distance over speed: 50 / 100 = 0.5.
    EXPECT_FLOAT_EQ(tracer.Fire(50.0f), 0.5f);
    EXPECT_TRUE(tracer.gameObject().activeSelf());

    // 31 frames are 0.484375 s, one frame short of the end.
    engine.Frames(31, kFrame);
    EXPECT_TRUE(tracer.gameObject().activeSelf());
    EXPECT_FALSE(Spark().activeSelf());
    engine.Frames(1, kFrame);  // 32 frames: 0.5 s
    EXPECT_FALSE(tracer.gameObject().activeSelf());

    GameObject& spark = Spark();
    ASSERT_TRUE(spark.activeSelf());
    EXPECT_NEAR(spark.transform().position().x, 50.0f, 1e-3f);
    EXPECT_NEAR(spark.transform().position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(spark.transform().rotation(), heading), 0.0f, 0.1f);
    // The full life span is still left, so the frame that spawns the effect takes nothing from it.
    EXPECT_FLOAT_EQ(spark.GetComponent<LifeSpanObject>()->lifeRemaining, 0.25f);
}

TEST_F(Tracers, ABulletEndsItsFlightWithoutAnEffectWhenTheEffectPoolIsExhausted) {
    Spark().GetComponent<LifeSpanObject>()->Activate();  // the only spark is in use
    Bullet& tracer = TakeTracer({}, Quaternion::identity());
    tracer.Fire(1.0f);
    // Capturing starts after Fire, so just the warnings from the flight's frames are counted.
    LogCapture log;
    // 1 m at 100 m/s takes 0.01 s, less than one frame of 0.015625 s. The second frame shows that
    // the warning isn't repeated.
    engine.Frames(2, kFrame);
    EXPECT_FALSE(tracer.gameObject().activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
