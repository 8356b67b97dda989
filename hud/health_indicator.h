#pragma once

#include "platform/component.h"
#include "platform/missing_wiring.h"

// Asks the marker layer for a health bar over its own object, which carries
// the Health the bar shows.
class HealthIndicator : public Component {
public:
    void Start() override;

private:
    MissingWiring missing_;
};
