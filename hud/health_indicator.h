#pragma once

#include "mission/missing_wiring.h"
#include "platform/component.h"

// Asks the marker layer for a health bar over its own object, which carries
// the Health the bar shows.
class HealthIndicator : public Component {
public:
    void Start() override;

private:
    MissingWiring missing_;
};
