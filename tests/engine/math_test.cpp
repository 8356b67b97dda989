/*
 * Checks the scalar, vector, colour, rotation, smoothing, random and curve helpers. Most tests
 * build a table whose results are computed as the table is filled, then compare each with the
 * wanted value within a small tolerance and print the row's label on failure. Smoothing is checked
 * over simulated frames instead, since its outcome depends on state carried from one call to the
 * next, and random vectors over a large sample.
 */
#include "platform/math.h"

#include "platform/curve.h"
#include "platform/device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Every ordered comparison with NaN is false, so a search by time needs a settled answer for it:
// the curve test expects the value of the first key.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct ScalarCase {
    const char* what;
    float got;
    float want;
};

TEST(MathTest, ScalarHelpers) {
    // PingPong with length 0.5 repeats every 1.0. So 0.75 is 0.25 past the top and gives 0.5 -
    // 0.25 = 0.25, and 2.25 is two periods plus 0.25.
    const ScalarCase cases[] = {
        {"Lerp inside", Math::Lerp(30, 100, 0.5f), 65},
        {"Lerp clamps above", Math::Lerp(30, 100, 2.0f), 100},
        {"Lerp clamps below", Math::Lerp(30, 100, -1.0f), 30},
        {"MoveTowards a step", Math::MoveTowards(0, 1, 0.3f), 0.3f},
        {"MoveTowards down", Math::MoveTowards(1, 0, 0.3f), 0.7f},
        {"MoveTowards never past", Math::MoveTowards(0, 1, 5), 1},
        {"MoveTowards negative limit", Math::MoveTowards(0, 1, -1), 0},
        {"PingPong rising", Math::PingPong(0.25f, 0.5f), 0.25f},
        {"PingPong at the top", Math::PingPong(0.5f, 0.5f), 0.5f},
        {"PingPong falling", Math::PingPong(0.75f, 0.5f), 0.25f},
        {"PingPong back at 0", Math::PingPong(1.0f, 0.5f), 0},
        {"PingPong next period", Math::PingPong(2.25f, 0.5f), 0.25f},
        {"PingPong before 0", Math::PingPong(-0.25f, 0.5f), 0.25f},
        {"PingPong of no length", Math::PingPong(3.0f, 0), 0},
    };
    for (const ScalarCase& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
}

TEST(MathTest, VectorsAndColours) {
    const Vector3 a{0, 0, 0};
    // Lies 5 from the origin, so one metre towards it covers a fifth of each coordinate: 0.6 and
    // 0.8.
    const Vector3 b{3, 4, 0};
    const struct {
        const char* what;
        Vector3 got;
        Vector3 want;
    } cases[] = {
        {"Lerp half way", Vector3::Lerp(a, b, 0.5f), {1.5f, 2, 0}},
        {"Lerp clamps", Vector3::Lerp(a, b, 3), b},
        {"MoveTowards one metre", Vector3::MoveTowards(a, b, 1), {0.6f, 0.8f, 0}},
        {"MoveTowards never past", Vector3::MoveTowards(a, b, 10), b},
        {"MoveTowards already there", Vector3::MoveTowards(b, b, 1), b},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector3::Distance(c.got, c.want), 0.0f, 1e-5f) << c.what;
    }
    const Color blend = Color::Lerp(Color::white(), Color::clear(), 0.25f);
    // Each channel goes from 1 to 0, a quarter of the way: 0.75. That is exact in binary, so no
    // tolerance is needed.
    EXPECT_EQ(blend, (Color{0.75f, 0.75f, 0.75f, 0.75f})) << "alpha blends too";
    EXPECT_EQ(Color::Lerp(Color::red(), Color::green(), 7), Color::green());
}

TEST(MathTest, Rotations) {
    const Quaternion none = Quaternion::identity();
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    // Wide enough to tell an even rate from a normalised linear blend: a quarter of the way is 40
    // degrees for Slerp, but about 34.5 for the blend.
    const Quaternion wide = Quaternion::Euler(0, 160, 0);
    // All four signs are reversed, so its dot product with the identity is negative. Blending
    // without regard to that sign would turn 270 degrees the other way instead of 90.
    const Quaternion flipped{-quarter.x, -quarter.y, -quarter.z, -quarter.w};  // same rotation
    const struct {
        const char* what;
        Quaternion got;
        Quaternion want;
    } cases[] = {
        {"RotateTowards by the limit", Quaternion::RotateTowards(none, quarter, 30),
         Quaternion::Euler(0, 30, 0)},
        {"RotateTowards never past", Quaternion::RotateTowards(none, quarter, 120), quarter},
        {"RotateTowards negative limit", Quaternion::RotateTowards(none, quarter, -5), none},
        {"Slerp half way", Quaternion::Slerp(none, quarter, 0.5f), Quaternion::Euler(0, 45, 0)},
        {"Slerp at an even rate", Quaternion::Slerp(none, wide, 0.25f),
         Quaternion::Euler(0, 40, 0)},
        {"Slerp the short way", Quaternion::Slerp(none, flipped, 0.5f),
         Quaternion::Euler(0, 45, 0)},
        {"Slerp clamps", Quaternion::Slerp(none, quarter, 2), quarter},
        {"Lerp half way", Quaternion::Lerp(none, quarter, 0.5f), Quaternion::Euler(0, 45, 0)},
        {"Lerp the short way", Quaternion::Lerp(none, flipped, 0.5f), Quaternion::Euler(0, 45, 0)},
        {"Lerp at the end", Quaternion::Lerp(none, wide, 1), wide},
    };
    for (const auto& c : cases) EXPECT_LT(Quaternion::Angle(c.got, c.want), 0.05f) << c.what;
}

TEST(MathTest, SmoothDampEasesInWithoutOvershootAndHonoursItsLimits) {
    float position = 0;
    // Kept between frames along with the position; starting each call from zero velocity would
    // lose the easing.
    float velocity = 0;
    float previous = 0;
    for (int frame = 0; frame < 120; ++frame) {
        position = Math::SmoothDamp(position, 10, velocity, 0.3f, 1.0f / 60.0f);
        // Checked in every frame, because a brief overshoot or step back would not show in the
        // final position.
        ASSERT_GE(position, previous) << frame;
        ASSERT_LE(position, 10.0f) << frame;
        previous = position;
    }
    EXPECT_NEAR(position, 10.0f, 0.01f) << "two seconds is plenty for a 0.3 s smoothing";

    // A long frame cannot throw it past the target either.
    velocity = 50;
    // At a speed of 50, a full second of free motion from 9.9 would land far beyond 10. Exact
    // equality asks for the target itself.
    EXPECT_EQ(Math::SmoothDamp(9.9f, 10, velocity, 0.3f, 1.0f), 10.0f);

    float capped = 0;
    float cappedVelocity = 0;
    for (int frame = 0; frame < 60; ++frame)
        capped = Math::SmoothDamp(capped, 10, cappedVelocity, 0.3f, 1.0f / 60.0f, 1.0f);
    // Without the cap, a smoothing time of 0.3 s would cover about 9.9 of the 10 units in this
    // second. The extra 0.05 leaves room for rounding.
    EXPECT_LE(capped, 1.05f) << "one second at 1 unit per second at most";

    float still = 0;
    EXPECT_EQ(Math::SmoothDamp(3, 10, still, 0.3f, 0), 3.0f) << "no time, no change";
}

TEST(MathTest, RandomUnitVectorsCoverTheSphereAndReplayFromTheSeed) {
    Random::Seed(11);
    Vector3 sum;
    std::vector<Vector3> first;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 v = Random::onUnitSphere();
        ASSERT_NEAR(v.magnitude(), 1.0f, 1e-5f);
        sum += v;
        if (i < 8) first.push_back(v);
    }
    // The mean of 2000 independent unit vectors has a typical length of 1/sqrt(2000), about 0.022,
    // so 0.06 leaves room for chance. Vectors from one half of the sphere alone would average to a
    // length of about 0.5.
    EXPECT_LT((sum / 2000.0f).magnitude(), 0.06f) << "no side of the sphere is favoured";
    Random::Seed(11);
    // Compared exactly: the same seed must give the same sequence from its first draw, so nothing
    // else may draw after the reseeding.
    for (const Vector3& v : first) EXPECT_EQ(Random::onUnitSphere(), v);
}

TEST(MathTest, CurvesAreSmoothBetweenKeysAndClampedAtTheEnds) {
    // f(t) = t^3 from its values and slopes at 0 and 2: Hermite gives it back exactly.
    const Curve cubic({{2, 8, 12, 12}, {0, 0, 0, 0}});  // keys out of order on purpose
    // The arguments are start time, start value, end time and end value.
    const Curve throttle = Curve::Linear(5, 0, 50, 1);
    const Curve ease = Curve::EaseInOut(0, 0, 1, 1);
    // An infinite slope put into the Hermite formula would give no finite value, so the segment
    // holds 1 right up to the next key.
    const Curve step({{0, 1, 0, kInfinity}, {1, 3, 0, 0}});
    Curve added = Curve::Linear(0, 0, 2, 2);
    // The line from (0, 0) to (2, 2) would read 1 at this time, so a result of 5 proves that the
    // new key is used.
    added.AddKey({1, 5, 0, 0});
    // Worked values: the cubic at 1 is (0 + 8) / 2 - 2 * 12 / 8 = 1, the linear curve at 27.5 is
    // 22.5 / 45 = 0.5, and the ease at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const struct {
        const char* what;
        float got;
        float want;
    } cases[] = {
        {"cubic between its keys", cubic.Evaluate(1), 1},
        {"cubic at a key", cubic.Evaluate(2), 8},
        {"linear inside", throttle.Evaluate(27.5f), 0.5f},
        {"held before the first key", throttle.Evaluate(-100), 0},
        {"held after the last key", throttle.Evaluate(1000), 1},
        {"ease at a quarter", ease.Evaluate(0.25f), 0.15625f},
        {"ease half way", ease.Evaluate(0.5f), 0.5f},
        {"an infinite tangent steps", step.Evaluate(0.99f), 1},
        {"an added key sits in order", added.Evaluate(1), 5},
        {"a NaN time reads the first key", throttle.Evaluate(kNaN), 0},
        {"an empty curve", Curve().Evaluate(3), 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
    // The keys went in with time 2 first, so a front key at 0 shows that the constructor sorts
    // them.
    EXPECT_EQ(cubic.keys().front().time, 0.0f);
}

}  // namespace
