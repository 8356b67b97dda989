#include "hud/leave_sea_key.h"

#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/scene.h"

namespace {
// The management map's scene, where every mission returns.
constexpr const char* kMapScene = "ManagmentPanel";
}  // namespace

void LeaveSeaKey::Update() {
    if (Input::GetButtonDown(InputNames::Cancel)) SceneManager::LoadScene(kMapScene);
}
