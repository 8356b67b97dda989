/*
 * Answers the game's static Input calls from the InputState of the running engine. Each call looks
 * up the current InputSystem anew; without one, reads give a neutral value and writes to the state
 * do nothing. Axis and button names are turned into enum values on the way, and an unknown name is
 * warned about once rather than every frame. Axes, buttons and the pointer read as of the last
 * Latch, so a value set through here shows only after the next one, whereas bindings, context and
 * the state of a wait are read live.
 */
#include "engine/input/input_system.h"

#include "engine/core/engine.h"
#include "platform/input.h"
#include "platform/log.h"

#include <algorithm>
#include <array>

// Asks HasCurrent first, so Input may be called while no engine is running. Callers must test the
// result for null.
InputSystem* InputSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}

bool InputSystem::FirstReport(std::vector<std::string>& reported, std::string_view name) {
    if (std::find(reported.begin(), reported.end(), name) != reported.end()) return false;
    // Stores a copy of the text, since the view need not outlive the call. The list grows only
    // with distinct unknown names, so a linear search will do.
    reported.emplace_back(name);
    return true;
}

std::optional<VirtualAxis> InputSystem::LookUpAxis(std::string_view name) {
    const std::optional<VirtualAxis> axis = FindAxis(name);
    // FirstReport runs only after a failed lookup, so a known name never enters the list.
    if (!axis && FirstReport(unknownAxes_, name)) {
        Log::Warning("Input has no axis \"", name, "\"; it reads 0.");
    }
    return axis;
}

std::optional<VirtualButton> InputSystem::LookUpButton(std::string_view name) {
    const std::optional<VirtualButton> button = FindButton(name);
    // Buttons keep a list apart from the axes, so a name wrong as both is reported once for each.
    if (!button && FirstReport(unknownButtons_, name)) {
        Log::Warning("Input has no button \"", name, "\"; it reads as never pressed.");
    }
    return button;
}

namespace {

// Reads one button of the running engine's latched state; false without one.
template <class Read>
bool ReadButton(std::string_view name, Read read) {
    InputSystem* input = InputSystem::Current();
    if (!input) return false;
    const std::optional<VirtualButton> button = input->LookUpButton(name);
    return button && read(input->state(), *button);
}

// Sets a level, not an edge: the button stays held until the opposite call. Down and up both
// arriving before a Latch still show as a tap, because the state's ButtonLatch queues the changes.
void SetButton(std::string_view name, bool down) {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    if (const auto button = input->LookUpButton(name))
        input->state().SetVirtualButton(*button, down);
}

}  // namespace

Vector2 Input::pointerPosition() {
    InputSystem* input = InputSystem::Current();
    return input ? input->state().pointerPosition() : Vector2{};
}

bool Input::GetPointerHeld() {
    InputSystem* input = InputSystem::Current();
    return input && input->state().pointerHeld();
}

void Input::PointerMove(Vector2 screenPoint) {
    if (InputSystem* input = InputSystem::Current()) input->state().SetPointerPosition(screenPoint);
    // Runs even without an input system: the overload that takes a pointer is told of the move
    // either way.
    PointerMove(kMousePointer, screenPoint);
}

float Input::GetAxis(std::string_view name) {
    InputSystem* input = InputSystem::Current();
    if (!input) return 0.0f;
    const std::optional<VirtualAxis> axis = input->LookUpAxis(name);
    return axis ? input->state().axis(*axis) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    return ReadButton(name, [](const InputState& s, VirtualButton b) { return s.held(b); });
}

bool Input::GetButtonDown(std::string_view name) {
    return ReadButton(name, [](const InputState& s, VirtualButton b) { return s.down(b); });
}

bool Input::GetButtonUp(std::string_view name) {
    return ReadButton(name, [](const InputState& s, VirtualButton b) { return s.up(b); });
}

bool Input::anyKeyDown() {
    InputSystem* input = InputSystem::Current();
    return input && input->state().anyKeyDown();
}

void Input::SetAxis(std::string_view name, float value) {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    if (const auto axis = input->LookUpAxis(name)) input->state().SetVirtualAxis(*axis, value);
}

void Input::SetButtonDown(std::string_view name) { SetButton(name, true); }

void Input::SetButtonUp(std::string_view name) { SetButton(name, false); }

std::span<const ControlRow> Input::ControlRows() {
    // Built on the first call and kept for the whole run, so the returned span stays valid. Rows
    // keep the table's order, which makes an index here the row number that BindingsOf and
    // ListenForBinding take.
    static const std::array<ControlRow, kControlRowCount> rows = [] {
        std::array<ControlRow, kControlRowCount> out{};
        const auto definitions = ControlRowDefinitions();
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = definitions[i].row;
        return out;
    }();
    return rows;
}

int Input::RowOf(std::string_view id) {
    const auto rows = ControlRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id == id) return int(i);
    }
    // BindingsOf and ListenForBinding both turn -1 away, so an unknown id can be passed on to
    // them.
    return -1;
}

BoundInputs Input::BindingsOf(int row, InputDevice device) {
    BoundInputs bound;
    if (row < 0 || row >= int(kControlRowCount)) return bound;
    InputSystem* input = InputSystem::Current();
    // A named local, so that the binding taken from it below can refer to it until the function
    // returns. It holds the defaults only when no input system can supply the player's bindings.
    const BindingSet defaults = input ? BindingSet{} : BindingSet::Defaults();
    const RowBinding& binding = (input ? input->state().bindings() : defaults).row(row);
    const auto add = [&bound](std::string_view name) {
        // Empty names are skipped, so count covers just the names filled in, packed from the
        // front.
        if (!name.empty()) bound.names[bound.count++] = name;
    };
    if (device == InputDevice::Keyboard) {
        for (const InputKey key : binding.keys) add(NameOf(key));
    } else {
        for (const PadInput pad : binding.pads) add(NameOf(pad));
    }
    return bound;
}

void Input::ListenForBinding(int row, InputDevice device) {
    if (InputSystem* input = InputSystem::Current()) input->state().Listen(row, device);
}

void Input::StopListening() {
    if (InputSystem* input = InputSystem::Current()) input->state().StopListening();
}

int Input::listeningRow() {
    InputSystem* input = InputSystem::Current();
    return input ? input->state().listeningRow() : -1;
}

const RebindOutcome& Input::lastRebind() {
    // The function returns a reference, so the answer without an input system must outlive the
    // call.
    static const RebindOutcome none;
    InputSystem* input = InputSystem::Current();
    return input ? input->state().lastRebind() : none;
}

void Input::ResetBindings() {
    if (InputSystem* input = InputSystem::Current()) {
        // The wait ends before the defaults go in; left running, it would bind the next press over
        // them. A wait cut off this way shows as cancelled in lastRebind.
        input->state().StopListening();
        input->state().SetBindings(BindingSet::Defaults());
    }
}

void Input::SetContext(InputContext context) {
    if (InputSystem* input = InputSystem::Current()) input->state().SetContext(context);
}

InputContext Input::context() {
    InputSystem* input = InputSystem::Current();
    // Menu is also the context a new InputState starts in.
    return input ? input->state().context() : InputContext::Menu;
}
