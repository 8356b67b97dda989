#include "platform/curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool EarlierKey(const CurveKey& a, const CurveKey& b) { return a.time < b.time; }

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

void Curve::AddKey(CurveKey key) {
    // After any key of the same time, as the constructor's stable sort would place it.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    keys_.insert(at, key);
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written so that a NaN time lands on the first key rather than in the maths.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const CurveKey probe{time, 0.0f, 0.0f, 0.0f};
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), probe, EarlierKey);
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite basis: the two values, and the two slopes scaled to the span.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}
