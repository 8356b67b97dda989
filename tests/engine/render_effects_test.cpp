/*
 * Tests effects and built-in meshes by their numbers, without looking at a drawn image. Particle
 * and trail tests set up a component, advance a TestEngine in fixed frames and then compare
 * counts, ages and positions with values worked out from the elapsed time. The mesh tests need no
 * engine: they build the vertex list and check its bounds, winding, normals and convexity. The
 * frame counts depend on the shared frame length, so a change to it shifts the expected values of
 * the effect tests.
 */
#include "engine/render/mesh_primitives.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// 50 frames make one second. The frame counts below are mostly chosen to end a little past or
// short of a limit, so that rounding can't tip the result.
constexpr double kFrame = 0.02;  // seconds

// ---- Particles ----------------------------------------------------------------

struct EmissionCase {
    const char* name;
    int burstCount;
    float rateOverTime;
    // Length of one run in seconds; a looping system starts the next run when it ends.
    float duration;
    bool loop;
    int maxParticles;
    int frames;
    // Live particles after the given number of frames.
    int expectedCount;
};

class ParticleEmission : public ::testing::TestWithParam<EmissionCase> {};

// Lifetimes are long here, so the count is everything emitted so far.
TEST_P(ParticleEmission, EmitsTheBurstAndTheRateWithinTheCap) {
    const EmissionCase& c = GetParam();
    TestEngine engine;
    auto& system = GameObject::Create("Effect").AddComponent<ParticleSystem>();
    system.burstCount = c.burstCount;
    system.rateOverTime = c.rateOverTime;
    system.duration = c.duration;
    system.loop = c.loop;
    system.maxParticles = c.maxParticles;
    // The longest case runs 150 frames, or 3 s, so no particle comes near the end of its life.
    system.startLifetime = 100.0f;
    engine.Frames(c.frames, kFrame);
    EXPECT_EQ(system.particleCount(), c.expectedCount);
}

// Worked through: 53 frames are 1.06 s, and 10 per second gives 10.6, of which 10 are whole. 150
// frames are 3 s, but a run of 1 s without a loop stops at 10. At 100 per second, 50 frames would
// bring 100 particles, and the cap holds them at 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleEmission,
    ::testing::Values(EmissionCase{"BurstOnce", 5, 0.0f, 1.0f, false, 1000, 100, 5},
                      // Runs start at 0, 1 and 2 s: each brings its own burst.
                      EmissionCase{"BurstEachLoop", 5, 0.0f, 1.0f, true, 1000, 125, 15},
                      EmissionCase{"RateOverOneSecond", 0, 10.0f, 5.0f, false, 1000, 53, 10},
                      EmissionCase{"RateEndsWithTheRun", 0, 10.0f, 1.0f, false, 1000, 150, 10},
                      EmissionCase{"BurstBeyondTheCap", 50, 0.0f, 1.0f, false, 20, 1, 20},
                      EmissionCase{"RateBeyondTheCap", 0, 100.0f, 5.0f, true, 30, 50, 30}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ParticleSystemTest, ParticlesFlyInsideTheConeAndFall) {
    TestEngine engine;
    GameObject& object = GameObject::Create("Effect");
    // The cone opens along the object's forward axis, so after this turn the velocity's x over its
    // length is the cosine of the angle to the cone's axis.
    object.transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // forward is +x
    auto& system = object.AddComponent<ParticleSystem>();
    system.burstCount = 200;
    system.rateOverTime = 0.0f;
    system.spread = 30.0f;
    system.startSpeed = 4.0f;
    engine.Frames(1, kFrame);
    ASSERT_EQ(system.particleCount(), 200);
    float widest = 0.0f;
    for (const auto& particle : system.particles()) {
        EXPECT_NEAR(particle.velocity.magnitude(), 4.0f, 1e-4f);
        const float cosine = particle.velocity.x / particle.velocity.magnitude();
        // Rounding can push the cosine of a particle on the axis just above 1, where acos gives
        // NaN; the min prevents that. The factor turns radians into degrees.
        widest = std::max(widest, std::acos(std::min(cosine, 1.0f)) * 180.0f / 3.14159265f);
    }
    EXPECT_LE(widest, 30.01f);
    EXPECT_GT(widest, 20.0f);  // the cone is filled, not only its axis

    // Removes the 200 particles of the first run, so that index 0 below belongs to the new burst.
    // With no spread, each particle flies straight along x.
    system.Clear();
    system.spread = 0.0f;
    system.gravityModifier = 1.0f;
    system.Play();
    // The particles are therefore 50 frames, or 1 s, old: x = 4 x 1 = 4, and the fall speed is
    // 9.81.
    engine.Frames(51, kFrame);  // the burst leaves at the end of the first frame
    const auto& particle = system.particles()[0];
    EXPECT_NEAR(particle.position.x, 4.0f, 1e-3f);
    // The wide tolerance allows for gravity applied in steps: over 1 s it can differ from the
    // exact -4.905 by about 9.81 x 0.02 / 2 = 0.098.
    EXPECT_NEAR(particle.position.y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(particle.velocity.y, -9.81f, 1e-3f);
}

TEST(ParticleSystemTest, StopEndsEmissionAndTheLiveParticlesFinishTheirLives) {
    TestEngine engine;
    auto& system = GameObject::Create("Effect").AddComponent<ParticleSystem>();
    system.rateOverTime = 50.0f;
    system.startLifetime = 0.5f;
    // 0.2 s of emission, well inside the 0.5 s lifetime, so nothing has died when the count is
    // taken.
    engine.Frames(10, kFrame);
    const int live = system.particleCount();
    ASSERT_GT(live, 0);

    system.Stop();
    // After Stop the system no longer counts as playing even though particles are still alive. A
    // run that ends by itself differs, as the next test shows.
    EXPECT_FALSE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());
    engine.Frames(1, kFrame);
    EXPECT_EQ(system.particleCount(), live);  // aged, none new, none old enough to go
    // Together with the frame before, 26 frames or 0.52 s have passed since Stop, so even the
    // youngest particle is past 0.5 s.
    engine.Frames(25, kFrame);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST(ParticleSystemTest, AFinishedRunPlaysUntilItsLastParticleIsGone) {
    TestEngine engine;
    auto& system = GameObject::Create("Effect").AddComponent<ParticleSystem>();
    system.loop = false;
    system.duration = 0.5f;
    system.burstCount = 3;
    system.rateOverTime = 0.0f;
    system.startLifetime = 1.0f;
    // 0.6 s: past the run's 0.5 s but short of the particles' 1 s, so emission is over while the
    // burst is still in flight.
    engine.Frames(30, kFrame);
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 3);
    // Now at 1.1 s, past the lifetime of a burst from the first frame.
    engine.Frames(25, kFrame);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

TEST(ParticleSystemTest, AReactivatedEffectStartsAFreshRun) {
    TestEngine engine;
    GameObject& object = GameObject::Create("Effect");
    auto& system = object.AddComponent<ParticleSystem>();
    system.loop = false;
    system.burstCount = 4;
    system.rateOverTime = 0.0f;
    engine.Frames(5, kFrame);
    ASSERT_EQ(system.particleCount(), 4);

    // Deactivating removes the particles at once, with no frame in between.
    object.SetActive(false);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(system.isPlaying());
    engine.Frames(1, kFrame);
    // Exactly one new burst: particles kept from the first run would make it 8.
    EXPECT_EQ(system.particleCount(), 4);
}

// ---- Trails -------------------------------------------------------------------

struct TrailFixture : ::testing::Test {
    TestEngine engine;
    GameObject& object = GameObject::Create("Boat");
    TrailRenderer& trail = object.AddComponent<TrailRenderer>();

    // Moves first and then runs one frame, so that frame sees the new position. Each call also
    // ages the existing points by one frame.
    void MoveTo(float z) {
        object.transform().SetPosition({0.0f, 0.0f, z});
        engine.Frames(1, kFrame);
    }
};

TEST_F(TrailFixture, RecordsAPointOnlyOnceTheObjectHasMovedFarEnough) {
    trail.minVertexDistance = 1.0f;
    trail.time = 10.0f;
    MoveTo(0.0f);
    MoveTo(0.5f);
    MoveTo(0.9f);
    EXPECT_EQ(trail.pointCount(), 1);
    // Exactly the minimum distance is enough.
    MoveTo(1.0f);
    MoveTo(1.5f);
    // Distance counts from the last recorded point, not from the last frame: this move is only 0.7
    // long, but 2.2 lies 1.2 from the point at 1.0. The stop at 1.5 was just 0.5 away and left no
    // point.
    MoveTo(2.2f);
    ASSERT_EQ(trail.pointCount(), 3);
    EXPECT_EQ(trail.GetPosition(0).z, 0.0f);  // oldest first
    EXPECT_EQ(trail.GetPosition(1).z, 1.0f);
    EXPECT_EQ(trail.GetPosition(2).z, 2.2f);
    EXPECT_EQ(trail.GetPosition(3), Vector3::zero());  // out of range
}

TEST_F(TrailFixture, PointsAgeOutAfterTheirTime) {
    trail.time = 0.09f;  // off the frame grid, clear of rounding
    for (int i = 0; i < 3; ++i) MoveTo(static_cast<float>(i));
    ASSERT_EQ(trail.pointCount(), 3);
    // Each MoveTo ran one frame, so the ages are 0.04, 0.02 and 0 s, with the oldest at index 0.
    EXPECT_NEAR(trail.pointAge(0), 2 * kFrame, 1e-5);
    EXPECT_NEAR(trail.pointAge(2), 0.0, 1e-6);

    trail.emitting = false;
    engine.Frames(2, kFrame);  // the oldest reaches 0.08 s
    EXPECT_EQ(trail.pointCount(), 3);
    // The ages are now 0.10, 0.08 and 0.06 s, so only the oldest is past 0.09.
    engine.Frames(1, kFrame);
    EXPECT_EQ(trail.pointCount(), 2);
    // The youngest reaches 0.12 s, which empties the trail.
    engine.Frames(3, kFrame);
    EXPECT_EQ(trail.pointCount(), 0);
}

TEST_F(TrailFixture, AFullTrailDropsItsOldestPointForTheNewest) {
    trail.maxPoints = 4;
    trail.time = 10.0f;
    for (int i = 0; i < 10; ++i) MoveTo(static_cast<float>(i));
    ASSERT_EQ(trail.pointCount(), 4);
    // Ten points at z = 0 to 9 were recorded and the cap keeps the last four, 6 to 9.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(trail.GetPosition(i).z, static_cast<float>(6 + i));

    trail.maxPoints = 2;  // shrinking keeps the newest
    // The object already stands at 9, so this adds no point; the frame just lets the trail apply
    // the smaller cap.
    MoveTo(9.0f);
    ASSERT_EQ(trail.pointCount(), 2);
    EXPECT_EQ(trail.GetPosition(0).z, 8.0f);
    EXPECT_EQ(trail.GetPosition(1).z, 9.0f);
}

TEST_F(TrailFixture, AnAutodestructingTrailGoesOnceItHasFaded) {
    trail.autodestruct = true;
    trail.time = 0.1f;
    // A Ref tests false once its object is destroyed. The fixture's plain references can't tell,
    // so after the last frames only the Ref may be used.
    Ref<GameObject> boat = object;
    MoveTo(0.0f);
    MoveTo(1.0f);
    engine.Frames(4, kFrame);  // standing still: the newest point is 0.08 s old
    EXPECT_TRUE(boat);
    // The newest point is now 0.12 s old, past the trail's 0.1 s, so no point is left.
    engine.Frames(2, kFrame);
    EXPECT_FALSE(boat);
}

TEST_F(TrailFixture, ATrailThatNeverDrewDoesNotAutodestruct) {
    trail.autodestruct = true;
    trail.emitting = false;
    trail.time = 0.1f;
    Ref<GameObject> boat = object;
    // 0.4 s is four times the trail's time. Having no points isn't enough to destroy the object:
    // the trail must have had some first, or an effect that starts later would vanish before it
    // drew.
    engine.Frames(20, kFrame);
    EXPECT_TRUE(boat);
}

// ---- Primitive meshes ---------------------------------------------------------

struct MeshCase {
    PrimitiveMesh mesh;
    const char* name;
    // Opposite corners of the exact bounding box, in the mesh's own space.
    Vector3 min;
    Vector3 max;
    bool closed;  // a solid rather than a single sheet
};

class PrimitiveMeshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshes, MatchTheirSizesWithOutwardUnitNormals) {
    const MeshCase& c = GetParam();
    const std::vector<MeshVertex> vertices = MeshPrimitives::Build(c.mesh);
    // The mesh is a plain triangle list without indices: three vertices in a row make one
    // triangle.
    ASSERT_EQ(vertices.size() % 3, 0u);
    const std::size_t triangles = vertices.size() / 3;
    EXPECT_GE(triangles, 2u);
    EXPECT_LE(triangles, 400u);  // low-poly: many of these are drawn every frame

    // Starting from the opposite extremes lets the first vertex replace both. The lower one is
    // -max because numeric_limits<float>::min() is the smallest positive normal value.
    constexpr float kHuge = std::numeric_limits<float>::max();
    Vector3 low{kHuge, kHuge, kHuge};
    Vector3 high{-kHuge, -kHuge, -kHuge};
    for (const MeshVertex& v : vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
               std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                std::max(high.z, v.position.z)};
    }
    constexpr float kTolerance = 1e-4f;
    // The vertices must touch the bounds on all six sides, so a rounded mesh needs points exactly
    // at its extremes, and a shifted or rescaled one fails.
    EXPECT_NEAR(low.x, c.min.x, kTolerance);
    EXPECT_NEAR(low.y, c.min.y, kTolerance);
    EXPECT_NEAR(low.z, c.min.z, kTolerance);
    EXPECT_NEAR(high.x, c.max.x, kTolerance);
    EXPECT_NEAR(high.y, c.max.y, kTolerance);
    EXPECT_NEAR(high.z, c.max.z, kTolerance);

    // Summed area-weighted normals of a closed surface cancel out: a missing
    // face (a cap, the transom) would leave its own behind.
    Vector3 areaSum;
    for (std::size_t t = 0; t < triangles; ++t) {
        const MeshVertex& a = vertices[3 * t];
        const MeshVertex& b = vertices[3 * t + 1];
        const MeshVertex& d = vertices[3 * t + 2];
        const Vector3 normal = a.normal;
        ASSERT_NEAR(normal.magnitude(), 1.0f, 1e-4f) << "triangle " << t;
        EXPECT_EQ(b.normal, normal);  // flat: one normal per face
        EXPECT_EQ(d.normal, normal);
        // The winding agrees with the normal (front faces are culled by it).
        const Vector3 cross = Vector3::Cross(b.position - a.position, d.position - a.position);
        EXPECT_GT(Vector3::Dot(cross.normalized(), normal), 0.999f) << "triangle " << t;
        // The cross product's length is twice the triangle's area, so half of it is the
        // area-weighted normal.
        areaSum += cross * 0.5f;
        // Every mesh is convex: nothing of it lies in front of any face.
        for (const MeshVertex& other : vertices) {
            // A vertex with a positive distance along the normal lies in front of the face, so the
            // face points inwards or the mesh isn't convex. The assert stops at the first one
            // instead of repeating the message for each vertex.
            ASSERT_LE(Vector3::Dot(other.position - a.position, normal), 1e-4f)
                << "triangle " << t << " faces inwards";
        }
    }
    // The plane is a single sheet facing up, so its sum is its whole area of 10 x 10 = 100 and
    // can't cancel.
    if (c.closed) {
        EXPECT_LT(areaSum.magnitude(), 1e-4f);
    }
}

// The bounds are the contract for scaling: an object's scale multiplies these sizes, so a scale of
// 1 gives a plane 10 units wide but a box 1 unit wide.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveMeshes,
    ::testing::Values(
        MeshCase{PrimitiveMesh::Box, "Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        MeshCase{PrimitiveMesh::Sphere, "Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        MeshCase{
            PrimitiveMesh::Capsule, "Capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
        MeshCase{
            PrimitiveMesh::Cylinder, "Cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
        MeshCase{PrimitiveMesh::Hull, "Hull", {-0.5f, -0.25f, -1.0f}, {0.5f, 0.25f, 1.0f}, true},
        MeshCase{PrimitiveMesh::Plane, "Plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PrimitiveMeshTest, TheHullsBowPointsForwardAndItsDeckIsFlat) {
    const std::vector<MeshVertex> hull = MeshPrimitives::Build(PrimitiveMesh::Hull);
    float deckArea = 0.0f;
    for (std::size_t t = 0; t < hull.size(); t += 3) {
        const Vector3 a = hull[t].position;
        const float area =
            0.5f * Vector3::Cross(hull[t + 1].position - a, hull[t + 2].position - a).magnitude();
        // Only faces that point straight up count as deck. Each of their corners must lie at y =
        // 0.25, the top of the hull's bounds.
        if (hull[t].normal.y > 0.9999f) {
            deckArea += area;
            for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(hull[t + i].position.y, 0.25f);
        }
        // Only the bow's stem reaches the full length forward.
        for (int i = 0; i < 3; ++i) {
            // Forward is +z and the hull ends at z = 1, so any vertex this far ahead must lie on
            // the centre line; a blunt bow would have corners off to the sides.
            if (hull[t + i].position.z > 0.99f) {
                EXPECT_NEAR(hull[t + i].position.x, 0.0f, 1e-6f);
            }
        }
    }
    // The bounds enclose 1 x 2 = 2 square units, of which the tapering bow cuts some away; a deck
    // with a missing triangle would be likely to fall below 1.2.
    EXPECT_GT(deckArea, 1.2f);  // most of the 1 x 2 outline
}

}  // namespace
