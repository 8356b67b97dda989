#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"

class Region;

// Which region of the map is selected. Raises regionUnSlctdCB whenever the
// selection goes (also just before another region takes it) and regionSlctdCB
// when a region becomes selected or its options change, so the panels rebuild.
class RegionHandler : public Component {
public:
    static inline Ref<RegionHandler> instance;

    Color UnselectedColor;
    Color selectedColor{0.95f, 0.85f, 0.35f, 1.0f};
    Color OvelaColor;
    Color ZOVColor;
    Event<> regionSlctdCB;
    Event<> regionUnSlctdCB;
    Event<> operationStarted;

    Region* SelectedRegion() const;
    void RegionSelected(Region& selected);

    void Awake() override { instance = this; }

private:
    Ref<Region> selectedRegion;
};
