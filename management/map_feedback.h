#pragma once

#include "platform/ref.h"

#include <cstdint>
#include <string>

class Component;
class GameObject;
class Region;

// What the map shows the player when a region acts: floating gains and losses
// over the region, the too-little-money and banned messages, the marker of a
// hunt, the tap's sound. Each call does nothing when the screen that shows it is
// not in the scene. This is the one place the management simulation reaches
// the management screen (management_ui/): everything else there builds on the
// simulation, never the other way round.
namespace MapFeedback {

// Green "+amount", rising from `over`.
void FloatGain(const Component& over, const std::string& operation, std::int64_t amount);
// Red "-amount", sinking from `over`.
void FloatLoss(const Component& over, const std::string& operation, std::int64_t amount);
void ShowLowBalance();
// The screen's button sound, for a tap on a region.
void PlayTapSound();
// The banned message, telling the land the rival lost and the gems it paid.
void ShowBanned(const Region& land, int gems);
// The marker of a hunt over `over`. Without a score layer (a bare test map) it
// is an empty object, so a hunt still has something to end.
Ref<GameObject> CreateWhalingIndicator(const Component& over);
// Ends a marker CreateWhalingIndicator gave: the score layer keeps its own for
// the next hunt; anything else is destroyed.
void EndWhalingIndicator(GameObject& indicator);
// Whether a message the map opened by itself on this load is still up.
bool MessageOpen();

}  // namespace MapFeedback
