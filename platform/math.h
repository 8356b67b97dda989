#pragma once

#include <cmath>

// Small value types for positions and orientations. Units are metres and
// degrees wherever a game rule speaks of them; the y axis points up. Many
// files include this one: anything beyond a line or two lives in math.cpp.

// Scalar helpers the game's rules are written in.
namespace Math {

constexpr float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
// a + (b - a) * t with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// `current` moved toward `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
// Rises from 0 to `length` and falls back to 0, period 2 x `length`; 0 for a length <= 0.
float PingPong(float t, float length);
// Eases `current` toward `target` like a critically damped spring that gets
// there in about `smoothTime` seconds, never overshooting. `velocity` (units
// per second) is the spring's state: keep it between calls, start it at 0.
// The speed is capped at `maxSpeed`; a `deltaTime` <= 0 changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

}  // namespace Math

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        const float length = magnitude();
        return length > 1e-6f ? *this / length : zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // a + (b - a) * t with t clamped to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return a + (b - a) * Math::Clamp01(t);
    }
    // `current` moved straight toward `target` by at most `maxDistance` metres, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

// An axis-aligned rectangle in screen pixels: origin at the bottom-left corner, y up.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    constexpr bool operator==(const Color&) const = default;

    // Each channel, alpha included, from a to b by t clamped to [0, 1].
    static constexpr Color Lerp(Color a, Color b, float t) {
        const float u = Math::Clamp01(t);
        return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u,
                a.a + (b.a - a.a) * u};
    }
};

// A unit quaternion; rotations compose right to left like matrices.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }

    // Rotation of `degrees` around `axis` (need not be normalised).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation about z, then x, then y, each in degrees: yaw is y, pitch x, roll z.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The rotation whose forward (+z) looks along `forward`, keeping `up` as close as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

    // Euler angles in degrees, each in 0..360, inverse of Euler().
    Vector3 eulerAngles() const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;

    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;

    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // From a to b by t clamped to [0, 1], the short way round. Slerp turns at an
    // even rate; Lerp (normalised) is cheaper and bunches toward the middle.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // `from` turned toward `to` by at most `maxDegrees`, never past it; a
    // negative limit does not turn.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
};
