#pragma once

#include "engine/core/engine_system.h"
#include "engine/input/input_keys.h"
#include "engine/input/input_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Input's place in the frame: the state is latched at the start of each frame,
// before the UI delivers its presses. The window's event handler feeds state().
class InputSystem final : public EngineSystem {
public:
    void BeginFrame() override { state_.Latch(); }

    InputState& state() { return state_; }

    // The control of that name; an unknown name is logged the first time only,
    // since the game asks every frame.
    std::optional<VirtualAxis> LookUpAxis(std::string_view name);
    std::optional<VirtualButton> LookUpButton(std::string_view name);

    // The system of the running engine, or nullptr when none runs.
    static InputSystem* Current();

private:
    // True the first time `name` is reported.
    bool FirstReport(std::vector<std::string>& reported, std::string_view name);

    InputState state_;
    // Grows only on a name never seen before, never in a steady frame.
    std::vector<std::string> unknownAxes_;
    std::vector<std::string> unknownButtons_;
};
