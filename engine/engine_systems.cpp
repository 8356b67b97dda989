#include "engine/audio_system.h"
#include "engine/browser_system.h"
#include "engine/effects_system.h"
#include "engine/engine.h"
#include "engine/games_service_local.h"
#include "engine/input_system.h"
#include "engine/navigation_world.h"
#include "engine/options_system.h"
#include "engine/physics_world.h"
#include "engine/settings_system.h"
#include "engine/ui_system.h"

#include <memory>
#include <utility>

// The systems every engine runs, in the order they join each frame point.
// Add a line here for a new system; nothing else in the loop changes.
void Engine::AddDefaultSystems(EngineOptions& options) {
    // Settings first: the systems after it read theirs as they are made.
    const SettingsSystem& settings = AddSystem(MakeSettingsSystem(options));
    AddSystem(std::make_unique<InputSystem>());  // latched before the UI sees its presses
    AddSystem(MakeOptionsSystem(options));
    AddSystem(std::make_unique<UiSystem>());
    AddSystem(std::make_unique<AudioSystem>(std::move(options.audio)));
    AddSystem(std::make_unique<BrowserSystem>(std::move(options.browser)));
    AddSystem(MakeLocalGamesService(options.gamesServiceFile, prefs(), settings));
    AddSystem(std::make_unique<PhysicsWorld>());
    AddSystem(std::make_unique<NavigationWorld>());
    AddSystem(std::make_unique<EffectsSystem>());
}
