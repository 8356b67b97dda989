#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/scene_instance.h"
#include "platform/ui.h"

class Region;

// Which region of the map is selected. Raises regionUnSlctdCB whenever the
// selection goes (also just before another region takes it) and regionSlctdCB
// when a region becomes selected or its options change, so the panels rebuild.
class RegionHandler : public SceneInstance<RegionHandler> {
public:
    Color UnselectedColor;
    Color selectedColor{0.95f, 0.85f, 0.35f, 1.0f};
    Color OvelaColor;
    Color ZOVColor;
    Event<> regionSlctdCB;
    Event<> regionUnSlctdCB;
    Event<> operationStarted;

    Region* SelectedRegion() const;
    void RegionSelected(Region& selected);

private:
    Ref<Region> selectedRegion;
};
