#pragma once

#include "platform/scene.h"

namespace MenuAesthetics {

// A placeholder for the map's doors: the doors' behaviour lives in the
// management view (GameView::MainMenu). Nothing assigns `instance` and
// nothing uses this class.
class ManagmentScreenDoors : public Component {
public:
    static inline Ref<ManagmentScreenDoors> instance;

    void DoorsOpened() {}
};

}  // namespace MenuAesthetics
