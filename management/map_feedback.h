#pragma once

#include <cstdint>
#include <string>

#include "platform/ref.h"

class Component;
class GameObject;

// What the map shows the player when a region acts: floating gains and losses
// over the region, the too-little-money and banned messages, the marker of a
// hunt. Each call does nothing when the screen that shows it is not in the scene.
namespace MapFeedback {

// Green "+amount", rising from `over`.
void FloatGain(const Component& over, const std::string& operation, std::int64_t amount);
// Red "-amount", sinking from `over`.
void FloatLoss(const Component& over, const std::string& operation, std::int64_t amount);
void ShowLowBalance();
void ShowBanned();
// The marker of a hunt over `over`. Without a score layer (a bare test map) it
// is an empty object, so a hunt still has something to end.
Ref<GameObject> CreateWhalingIndicator(const Component& over);

}  // namespace MapFeedback
