#pragma once

#include "platform/math.h"
#include "platform/render.h"

#include <vector>

// A line strip through its points (the harpoon rope, range circles on the
// water). The renderer draws every enabled one once a window exists; headless
// runs keep only the data.
class LineRenderer final : public Renderer {
public:
    LineRenderer() : Renderer(detail::RenderKind::Line) {}

    bool useWorldSpace = true;  // points are world positions; otherwise in the object's own space
    bool loop = false;          // the last point joins back to the first
    float startWidth = 0.1f;    // metres
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Points added start at the origin.
    void SetPositionCount(int count) {
        positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    }
    // Out-of-range indices read the origin and write nothing.
    Vector3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)]
                                                     : Vector3::zero();
    }
    void SetPosition(int index, Vector3 position) {
        if (index >= 0 && index < positionCount())
            positions_[static_cast<std::size_t>(index)] = position;
    }
    const std::vector<Vector3>& positions() const { return positions_; }

private:
    std::vector<Vector3> positions_;
};
