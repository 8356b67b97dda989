#pragma once

#include "platform/component.h"

// The "Cancel" button (Esc on a keyboard) takes the player from
// the sea back to the management map. Until the mission decides its own end,
// this keeps a player who chose "Protect Whales" from being stranded at sea
// with no way back but quitting the game. Nothing is scored or stored.
class LeaveSeaKey : public Component {
public:
    void Update() override;
};
