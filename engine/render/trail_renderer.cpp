#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/transform.h"

#include <algorithm>

void TrailRenderer::Clear() {
    first_ = 0;
    count_ = 0;
}

const TrailRenderer::Point* TrailRenderer::PointAt(int index) const {
    if (index < 0 || index >= count_) return nullptr;
    const int slot = (first_ + index) % static_cast<int>(ring_.size());
    return &ring_[static_cast<std::size_t>(slot)];
}

Vector3 TrailRenderer::GetPosition(int index) const {
    const Point* point = PointAt(index);
    return point ? point->position : Vector3::zero();
}

float TrailRenderer::pointAge(int index) const {
    const Point* point = PointAt(index);
    return point ? point->age : 0.0f;
}

void TrailRenderer::Reserve() {
    const int capacity = std::max(maxPoints, 2);
    if (static_cast<int>(ring_.size()) == capacity) return;
    // The newest points are the ones worth keeping.
    std::vector<Point> kept;
    kept.reserve(static_cast<std::size_t>(capacity));
    for (int i = std::max(0, count_ - capacity); i < count_; ++i) kept.push_back(*PointAt(i));
    count_ = static_cast<int>(kept.size());
    first_ = 0;
    kept.resize(static_cast<std::size_t>(capacity));
    ring_ = std::move(kept);
}

void TrailRenderer::Simulate(float deltaSeconds) {
    // Only when the capacity is first needed (unless reserved) or was
    // changed: steady frames reuse the ring.
    Reserve();
    const int capacity = static_cast<int>(ring_.size());

    // Age everything, then let the oldest points go; ages grow towards the
    // oldest end, so the expired ones are always a run at the front.
    for (int i = 0; i < count_; ++i) {
        ring_[static_cast<std::size_t>((first_ + i) % capacity)].age += deltaSeconds;
    }
    while (count_ > 0 && ring_[static_cast<std::size_t>(first_)].age >= time) {
        first_ = (first_ + 1) % capacity;
        --count_;
    }
    // Faded out completely: the object has stood still (or stopped emitting) for `time`.
    if (autodestruct && hadPoints_ && count_ == 0) {
        Destroy(gameObject());
        return;
    }

    if (emitting) {
        const Vector3 here = transform().position();
        const Point* newest = PointAt(count_ - 1);
        if (!newest || Vector3::Distance(newest->position, here) >= minVertexDistance) {
            if (count_ == capacity) {
                first_ = (first_ + 1) % capacity;
                --count_;
            }
            ring_[static_cast<std::size_t>((first_ + count_) % capacity)] = {here, 0.0f};
            ++count_;
            hadPoints_ = true;
        }
    }
}
