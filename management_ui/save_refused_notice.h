#pragma once

#include "platform/component.h"
#include "platform/scene.h"

// Tells the player, over the map, that their save could not be used: the game
// runs on a store in memory, so nothing done in this session will be kept.
// The notice's object is active when the scene loads and hides itself before
// its first frame unless the save was refused; its button closes it.
class SaveRefusedNotice : public Component {
public:
    void Start() override;
    void Hide();
};
