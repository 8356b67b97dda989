#pragma once

#include "management/company.h"
#include "management/zov.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/scene_instance.h"

#include <cstdint>

// The management scene's one way in to both companies: other objects reach them
// as MngmntGameHandler::instance->Ovela and ->zov. Published in Awake, so it is
// ready before any object of the scene starts.
class MngmntGameHandler : public SceneInstance<MngmntGameHandler> {
public:
    // The player's organisation; set in the scene.
    Ref<Company> Ovela;
    // The whaling company; set in the scene.
    Ref<ZOV> zov;

    // The companies of the loaded scene, or nullptr where a scene has none.
    static Company* PlayerCompany() { return instance ? instance->Ovela.get() : nullptr; }
    static ZOV* Rival() { return instance ? instance->zov.get() : nullptr; }
    // Whether the player's balance covers `price`, compared without overflow.
    static bool PlayerCanAfford(std::int64_t price) {
        const Company* player = PlayerCompany();
        return player && static_cast<std::int64_t>(player->bankBalance()) >= price;
    }
};
