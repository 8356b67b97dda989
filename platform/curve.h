#pragma once

#include <vector>

// One key of a curve: the value at `time` and the slopes (value per unit of
// time) the curve leaves the key with and arrives at it with.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving from the key before
    float outTangent = 0.0f;  // slope leaving toward the key after
};

// A smooth function of one float given by keys, the designer's data behind a
// distance-to-throttle curve or a colour blend over time. Between two keys it
// is the cubic Hermite spline of their values and tangents; before the first
// key it holds the first value and after the last the last value. A key with an
// infinite tangent holds its value until the next key (a step). An empty curve
// is 0 everywhere. Evaluating never allocates.
class Curve {
public:
    Curve() = default;
    // Keys in any order; they are kept sorted by time (equal times keep their order).
    explicit Curve(std::vector<CurveKey> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    void AddKey(CurveKey key);
    const std::vector<CurveKey>& keys() const { return keys_; }

private:
    std::vector<CurveKey> keys_;  // sorted by time
};
