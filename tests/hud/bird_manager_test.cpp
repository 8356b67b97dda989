// Flocks of gulls on real frames and trigger contacts: where a flock flies,
// that every flight ends, and when the next one comes.
#include "hud/bird_manager.h"

#include "hud/bird.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kFrame = 0.02;

GameObject& BuildGull() {
    GameObject& gull = GameObject::Create("Gull");
    gull.AddComponent<Bird>().speed = 10.0f;
    return gull;
}

struct Flock {
    float radius = 20.0f;
    int minBirds = 4;
    int maxBirds = 5;
    int minHeight = 10;
    int maxHeight = 12;
    float speed = 10.0f;
};

class Birds : public ::testing::Test {
protected:
    BirdManager& Manager(const Flock& flock) {
        Resources::Register("Gull", &BuildGull);
        GameObject* gull = Resources::Load("Gull");
        gull->GetComponent<Bird>()->speed = flock.speed;
        GameObject& region = GameObject::Create("Birds");
        auto& sphere = region.AddComponent<SphereCollider>();
        sphere.SetRadius(flock.radius);
        sphere.SetTrigger(true);
        auto& manager = region.AddComponent<BirdManager>();
        manager.BirdTemplate = gull;
        manager.collider = sphere;
        manager.minBirds = flock.minBirds;
        manager.maxBirds = flock.maxBirds;
        manager.minDistance = 2.0f;
        manager.maxDistance = 3.0f;
        manager.minHieght = flock.minHeight;
        manager.maxHeight = flock.maxHeight;
        manager.startDelay = 1.5f;
        manager.maxFlightSeconds = 30.0f;
        return manager;
    }
    static int Flying(const BirdManager& manager) {
        int count = 0;
        for (const Ref<GameObject>& bird : manager.birds) count += bird->activeSelf() ? 1 : 0;
        return count;
    }
};

TEST_F(Birds, AFlockOfFourFliesParallelScatteredByIndex) {
    TestEngine engine;
    BirdManager& manager = Manager({});
    engine.Frames(1, kFrame);
    ASSERT_EQ(manager.birds.size(), 5u);
    EXPECT_EQ(Flying(manager), 0);
    while (!manager.flying()) engine.Frames(1, kFrame);
    EXPECT_EQ(Flying(manager), 4);
    const Transform& lead = manager.birds[0]->transform();
    const float gap = Vector3::Distance(lead.position(), manager.birds[3]->transform().position());
    EXPECT_GE(gap, 6.0f - 1e-3f);
    EXPECT_LE(gap, 9.0f + 1e-3f);
    for (int i = 1; i < 4; ++i) {
        EXPECT_GT(Vector3::Dot(lead.forward(), manager.birds[i]->transform().forward()), 0.999f);
    }
    // The lead flies level, at a height drawn from the bounds.
    EXPECT_NEAR(lead.forward().y, 0.0f, 1e-4f);
    EXPECT_TRUE(lead.position().y == 10.0f || lead.position().y == 11.0f);
    EXPECT_EQ(manager.transform().position().y, 10.0f);
}

// Through the sphere and out; above it, so it never leaves; a bird that does
// not fly at all. Each flight ends, and the next starts startDelay later.
TEST_F(Birds, EveryFlightEndsAndTheNextComesStartDelayLater) {
    struct Case {
        const char* what;
        Flock flock;
    };
    const Case cases[] = {
        {"crosses the sphere", {}},
        {"flies above the sphere", {.radius = 10.0f, .minHeight = 30, .maxHeight = 60}},
        {"hovers", {.speed = 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEngine fresh;  // each case in a world of its own
        BirdManager& manager = Manager(c.flock);
        std::vector<float> starts;
        std::vector<float> ends;
        bool was = false;
        for (int frame = 0; frame < 6000 && ends.size() < 3; ++frame) {
            fresh.Frames(1, kFrame);
            if (manager.flying() != was) (was ? ends : starts).push_back(Time::time());
            was = manager.flying();
        }
        ASSERT_EQ(ends.size(), 3u);
        // The timer must run below zero before a frame starts the flight: up
        // to two frames after the delay itself.
        const auto afterDelay = [](float seconds) {
            EXPECT_GE(seconds, 1.5f);
            EXPECT_LE(seconds, 1.5f + 2.5f * static_cast<float>(kFrame));
        };
        afterDelay(starts[0]);
        for (std::size_t i = 1; i < starts.size(); ++i) afterDelay(starts[i] - ends[i - 1]);
        EXPECT_EQ(Flying(manager), manager.flying() ? 4 : 0);
    }
}

TEST_F(Birds, FlockBoundsAreCheckedAtStart) {
    struct Case {
        int minBirds;
        int maxBirds;
        bool valid;
        int flock;  // birds of each flight
    };
    // Equal bounds give that size; 0..1 always draws 0, so no flight ever starts.
    for (const Case c : {Case{0, 0, false, 0}, Case{4, 3, false, 0}, Case{-1, 3, false, 0},
                         Case{3, 3, true, 3}, Case{0, 1, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.minBirds << ".." << c.maxBirds);
        TestEngine fresh;
        LogCapture log;
        BirdManager& manager = Manager({.minBirds = c.minBirds, .maxBirds = c.maxBirds});
        fresh.Frames(200, kFrame);
        EXPECT_EQ(log.Contains(LogLevel::Error, "minBirds"), !c.valid);
        EXPECT_EQ(manager.birds.empty(), !c.valid);
        EXPECT_EQ(manager.flying(), c.flock > 0);
        if (c.valid) {
            EXPECT_EQ(Flying(manager), c.flock);
        }
    }
}

}  // namespace
