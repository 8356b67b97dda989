#pragma once

#include "platform/ui.h"

#include <vector>

// The order the UI is drawn in, which is also the order presses see it from
// the top: canvases by sortingOrder, and within one order depth first through
// the hierarchy, an object's own graphics before its children's. Only enabled
// graphics on active objects under enabled canvases are listed.
class UiDrawOrder {
public:
    // Refills `graphics` bottom first. Reuses the vector's storage, so a
    // steady screen allocates nothing.
    void Collect(std::vector<Graphic*>& graphics);

private:
    struct Entry {
        int sortingOrder;
        int sequence;  // depth-first position, for a stable order within one sortingOrder
        Graphic* graphic;
    };
    void Visit(Transform& at, int sortingOrder);

    std::vector<Entry> entries_;
    std::vector<Transform*> roots_;
};
