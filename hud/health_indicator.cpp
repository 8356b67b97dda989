/*
 * Start asks the marker layer for the bar once and keeps no reference.
 */
#include "hud/health_indicator.h"

#include "hud/world_ui.h"

void HealthIndicator::Start() {
    if (!missing_.Check(static_cast<bool>(WorldUI::instance), *this, "WorldUI instance")) return;
    WorldUI::instance->CreateHelthIndicator(transform());
}
