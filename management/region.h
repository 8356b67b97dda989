#pragma once

#include "platform/scene.h"

// A region of the management map: a land or an ocean. Only a base type for now,
// so the companies' registers have something to hold; statistics, actions and
// selection arrive with the map. Not added to objects by itself.
class Region : public Component {
protected:
    Region() = default;
};
