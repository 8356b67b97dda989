#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/effects_system.h"
#include "engine/services/browser_system.h"
#include "engine/services/games_service_local.h"
#include "engine/services/http_system.h"
#include "engine/services/options_system.h"
#include "engine/services/settings_system.h"
#include "engine/services/social_local.h"
#include "engine/ui/ui_system.h"

#include <memory>
#include <utility>

// The systems every engine runs, in the order they join each frame point.
// Add a line here for a new system; nothing else in the loop changes.
void Engine::AddDefaultSystems(EngineOptions& options) {
    // Settings first: the systems after it read theirs as they are made.
    const SettingsSystem& settings = AddSystem(MakeSettingsSystem(options));
    // Input is latched before the UI sees its presses; it starts with the
    // bindings the options file keeps.
    InputSystem& input = AddSystem(std::make_unique<InputSystem>());
    const OptionsSystem& playerOptions = AddSystem(MakeOptionsSystem(options));
    input.state().SetBindings(playerOptions.bindings());
    AddSystem(std::make_unique<UiSystem>());
    AddSystem(std::make_unique<AudioSystem>(std::move(options.audio)));
    AddSystem(std::make_unique<BrowserSystem>(std::move(options.browser)));
    AddSystem(MakeLocalGamesService(options.gamesServiceFile, prefs(), settings));
    AddSystem(MakeLocalSocialService(prefs()));
    AddSystem(std::make_unique<HttpSystem>());
    AddSystem(std::make_unique<PhysicsWorld>());
    AddSystem(std::make_unique<NavigationWorld>());
    AddSystem(std::make_unique<EffectsSystem>());
}
