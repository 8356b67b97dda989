/*
 * Implements rotations, stepping and smoothing. Angles enter and leave in degrees and become
 * radians only for the trigonometry. The rotation formulas expect unit quaternions, which is why
 * blends and LookRotation normalize their results. RotateTowards measures with Angle and moves
 * with Slerp, which itself falls back on Lerp for tiny arcs.
 */
#include "platform/math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -450 gives -90 first and 270 after the correction.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    // A quaternion stores the half angle: 90 degrees about y gives sin 45 and cos 45, so y and w
    // are both about 0.707.
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Applied z first, then x, then y: yaw about the world's up axis comes last.
    return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
           AngleAxis(zDegrees, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion with next to no length has no direction to keep, so it becomes the identity
    // rather than a division by zero.
    if (length < 1e-9f) return identity();
    return {x / length, y / length, z / length, w / length};
}

// Equals q * v * conjugate(q) for a unit q, at the cost of two cross products. For 90 degrees
// about y and v = (0, 0, 1), t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross product
// adds (0, 0, -1), which leaves (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

// The sine is clamped because rounding can push it just past 1, where asin returns NaN. Angles
// come back in 0 to 360, so a pitch of -30 reads as 330.
Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): rotation matrix of y * x * z, read back.
    const float sinPitch = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float pitch, yaw, roll;
    if (std::abs(sinPitch) > 0.9999f) {
        // Looking straight up or down: yaw and roll share an axis; keep roll 0.
        pitch = std::copysign(90.0f, sinPitch);
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        roll = 0.0f;
    } else {
        pitch = std::asin(sinPitch) * kRadToDeg;
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {Wrap360(pitch), Wrap360(yaw), Wrap360(roll)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // With `up` parallel to the view direction the cross product vanishes, as when looking
    // straight up, so the forward axis takes its place.
    if (r.sqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::forward(), f);
    r = r.normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix; convert it to a quaternion.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    // Each branch solves first for a component known to be large, with s four times its size, so
    // the divisions stay away from zero. A half turn about y has r.x = -1, u.y = 1 and f.z = -1:
    // the trace is -1, the third branch runs, s is 4 and y is 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as the same rotation, so the result lies between 0 and
    // 180. The dot product is the cosine of half the angle, hence the doubling below.
    const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * kRadToDeg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    const float u = Math::Clamp01(t);
    // q and -q are one rotation: flip b so the blend takes the short way.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion{a.x + (sign * b.x - a.x) * u, a.y + (sign * b.y - a.y) * u,
                      a.z + (sign * b.z - a.z) * u, a.w + (sign * b.w - a.w) * u}
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    const float u = Math::Clamp01(t);
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly the same rotation: the arc's sine vanishes, and a straight blend is exact enough.
    if (dot > 0.9995f) return Lerp(a, b, u);
    const float theta = std::acos(std::min(dot, 1.0f));
    const float sinTheta = std::sin(theta);
    // The weights run from (1, 0) at u = 0 to (0, 1) at u = 1, and equal steps of u turn by equal
    // angles, which a straight blend does not do.
    const float wa = std::sin((1.0f - u) * theta) / sinTheta;
    const float wb = std::sin(u * theta) / sinTheta;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Arrival is tested first, and the next line turns away limits that are zero, negative or NaN,
    // so the division only sees an angle above a positive limit. At 90 degrees apart with a limit
    // of 30, t is 1/3.
    if (angle <= maxDegrees) return to;
    if (!(maxDegrees > 0.0f)) return from;
    return Slerp(from, to, maxDegrees / angle);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // Returning `target` itself makes arrival exact, so callers can compare for equality. The
    // tiny-distance test also avoids dividing by zero when the limit is negative.
    if (distance <= maxDistance || distance < 1e-9f) return target;
    if (!(maxDistance > 0.0f)) return current;
    return current + toTarget * (maxDistance / distance);
}

namespace Math {

float MoveTowards(float current, float target, float maxDelta) {
    // Lands exactly on the target once it is within reach; otherwise copysign picks the direction:
    // from 5 towards 2 with a step of 1 gives 4.
    if (std::abs(target - current) <= maxDelta) return target;
    if (!(maxDelta > 0.0f)) return current;
    return current + std::copysign(maxDelta, target - current);
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // One period is there and back. With length 3, t = 4 is one past the peak and gives 3 - |4 -
    // 3| = 2; t = -1 wraps to phase 5 and gives 1.
    float phase = std::fmod(t, 2.0f * length);
    if (phase < 0.0f) phase += 2.0f * length;
    return length - std::abs(phase - length);
}

// The caller keeps `velocity` between calls, one variable per smoothed value. From 0 towards 10 at
// rest, with smoothTime 1 and a step of 0.1, omega is 2, decay about 0.819 and temp -2, so the
// value moves to about 0.17 and the velocity to about 3.28.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    // A critically damped spring, integrated with the usual cubic fit of
    // exp(-omega * dt) so it stays stable at any frame time.
    const float time = std::max(1e-4f, smoothTime);
    const float omega = 2.0f / time;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limits speed by shortening the distance the spring sees: a target farther away than
    // maxChange pulls no harder than one at maxChange.
    const float maxChange = maxSpeed * time;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float reachable = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = reachable + (change + temp) * decay;
    // Never past the target: stop on it instead.
    if ((target - current > 0.0f) == (output > target)) {
        // The two comparisons agree when the step went past: from 0 towards 10 an output of 10.2
        // makes both true, from 10 towards 0 an output of -0.2 makes both false. The velocity is
        // cleared so that the next call does not carry on beyond the target.
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace Math
