#include "hud/world_ui.h"

// The markers are not built yet: every operation makes nothing, so callers take
// the path they take when the marker layer is absent.
void WorldUI::CreateWhalePointer(Transform& /*target*/) {}
void WorldUI::CreateShipPointer(Transform& /*target*/) {}
GameObject* WorldUI::CreateHelthIndicator(Transform& /*target*/) { return nullptr; }
GameObject* WorldUI::CreateWhaleHealth(Transform& /*target*/) { return nullptr; }
UIPosIndicator* WorldUI::CreateTargetHUD(Transform& /*target*/) { return nullptr; }
