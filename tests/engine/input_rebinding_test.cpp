// Rebinding the controls: a wait for the next key or pad input, the input
// taken from the control of the same context that had it, Esc to cancel, the
// defaults back, and a context change that never lets a held press through.
#include "engine/core/engine.h"
#include "engine/input/binding_set.h"
#include "engine/input/input_state.h"
#include "engine/input/input_system.h"
#include "engine/services/options_system.h"
#include "platform/input.h"
#include "platform/log.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Joins the names of a row's keys with single spaces so a case can compare a whole row with one
// string. InputKey::Count marks an empty slot and is skipped, so a row with no key gives "", and
// SteerUp without its Up key gives "W" whichever slot is empty.
std::string Keys(const InputState& state, const char* row) {
    const RowBinding& binding = state.bindings().row(Input::RowOf(row));
    std::string out;
    for (const InputKey key : binding.keys) {
        if (key == InputKey::Count) continue;
        if (!out.empty()) out += ' ';
        out += NameOf(key);
    }
    return out;
}

// The same for the pad inputs, where PadInput::Count is the empty slot.
std::string Pads(const InputState& state, const char* row) {
    const RowBinding& binding = state.bindings().row(Input::RowOf(row));
    std::string out;
    for (const PadInput pad : binding.pads) {
        if (pad == PadInput::Count) continue;
        if (!out.empty()) out += ' ';
        out += NameOf(pad);
    }
    return out;
}

// One physical input; kind says which of the other fields Apply reads. Initialisation goes by
// position, so a stick case has to spell out Count for key and button before it reaches axis and
// value, while a key case can stop after its key.
struct Press {
    enum Kind { Key, PadButtonPress, Stick } kind;
    InputKey key = InputKey::Count;
    PadButton button = PadButton::Count;
    PadAxis axis = PadAxis::Count;
    float value = 0.0f;
};

// Makes or lets go of the press on pad slot 0 or the keyboard. A stick has no release of its own,
// so letting go means writing 0, the centre.
void Apply(InputState& state, const Press& press, bool down) {
    switch (press.kind) {
        case Press::Key:
            state.SetKey(press.key, down);
            break;
        case Press::PadButtonPress:
            state.SetPadButton(0, press.button, down);
            break;
        case Press::Stick:
            state.SetPadAxis(0, press.axis, down ? press.value : 0.0f);
            break;
    }
}

// Each case waits on one row, makes one press, then checks the outcome record, the row itself and
// one neighbour. With Space for Dir, Missile would be left without a key, so it gets Dir's old R
// and handedOver is "R". With Up for SteerDown, SteerUp still has W, so handedOver stays empty.
TEST(InputRebindingTest, TheNextInputBindsTheRowAndTheOneWhoHadItSaysSo) {
    const struct {
        const char* name;
        const char* row;
        InputDevice device;
        Press press;
        bool bound;
        const char* takenFrom;  // nullptr: nobody had it
        const char* handedOver;
        // After: the keys or pads of the row and of a neighbour to look at.
        const char* rowNow;
        const char* neighbour;
        // Its first letters also choose the device to read: a text starting with "Pad" is compared
        // with the neighbour's pad inputs, everything else with its keys.
        const char* neighbourNow;
    } cases[] = {
        {"a free key",
         "Dir",
         InputDevice::Keyboard,
         {Press::Key, InputKey::T},
         true,
         nullptr,
         "",
         "T",
         "Missile",
         "Key Space"},
        {"a key another row keeps a second one beside",
         "SteerDown",
         InputDevice::Keyboard,
         {Press::Key, InputKey::Up},
         true,
         "SteerUp",
         "",
         "Key Up",
         "SteerUp",
         "W"},
        {"the only key of another row: it takes this row's old one",
         "Dir",
         InputDevice::Keyboard,
         {Press::Key, InputKey::Space},
         true,
         "Missile",
         "R",
         "Key Space",
         "Missile",
         "R"},
        {"a key of the other context is no clash",
         "Confirm",
         InputDevice::Keyboard,
         {Press::Key, InputKey::Space},
         true,
         nullptr,
         "",
         "Key Space",
         "Missile",
         "Key Space"},
        {"a pad button",
         "Missile",
         InputDevice::Gamepad,
         {Press::PadButtonPress, InputKey::Count, PadButton::X},
         true,
         nullptr,
         "",
         "Pad X",
         "Dir",
         "Pad B"},
        {"a stick's direction, swapped with the row that had it",
         "AimUp",
         InputDevice::Gamepad,
         {Press::Stick, InputKey::Count, PadButton::Count, PadAxis::LeftY, 0.9f},
         true,
         "SteerUp",
         "Pad Right Stick Up",
         "Pad Left Stick Up",
         "SteerUp",
         "Pad Right Stick Up"},
        {"Esc cancels",
         "Dir",
         InputDevice::Keyboard,
         {Press::Key, InputKey::Escape},
         false,
         nullptr,
         "",
         "R",
         "SeaPause",
         "Key Esc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state per case, so no rebinding carries over into the next one.
        InputState state;
        // Sea is the context in which Dir can be heard at the end of the loop. The Confirm case
        // shows that a row of the other context can be rebound from here as well.
        state.SetContext(InputContext::Sea);
        state.Listen(Input::RowOf(c.row), c.device);
        ASSERT_EQ(state.listeningRow(), Input::RowOf(c.row));
        Apply(state, c.press, true);
        // No Latch has run yet: the binding is made, or cancelled, inside the call that reports
        // the press, and the wait ends there.
        EXPECT_EQ(state.listeningRow(), -1);
        const RebindOutcome& outcome = state.lastRebind();
        EXPECT_EQ(outcome.bound, c.bound);
        // takenFrom is a row index, with -1 for nobody.
        EXPECT_EQ(outcome.takenFrom, c.takenFrom ? Input::RowOf(c.takenFrom) : -1);
        EXPECT_EQ(outcome.handedOver, c.handedOver);
        const bool keys = c.device == InputDevice::Keyboard;
        EXPECT_EQ(keys ? Keys(state, c.row) : Pads(state, c.row), c.rowNow);
        const bool neighbourKeys = std::string(c.neighbourNow).find("Pad") != 0;
        EXPECT_EQ(neighbourKeys ? Keys(state, c.neighbour) : Pads(state, c.neighbour),
                  c.neighbourNow);

        // The press that bound is heard nowhere, not even by its new control,
        // until it is let go; then it drives the control it was bound to.
        state.Latch();
        for (std::size_t b = 0; b < CountOf<VirtualButton>(); ++b)
            EXPECT_FALSE(state.held(static_cast<VirtualButton>(b))) << b;
        // The release has to be latched before the next press, or the state would still be
        // ignoring the input that did the binding.
        Apply(state, c.press, false);
        state.Latch();
        // Only the cases that give Dir a new key, T and Space, get here; the Esc case also names
        // Dir but binds nothing.
        if (c.bound && std::string(c.row) == "Dir") {
            Apply(state, c.press, true);
            state.Latch();
            EXPECT_TRUE(state.down(VirtualButton::Dir));
        }
    }
}

// Pad A fires Missile by default, so it would be heard at sea if the wait did not swallow it. It
// is also the wrong device, so it neither binds Dir nor ends the wait; StopListening does that,
// and leaves no binding behind.
TEST(InputRebindingTest, WhileWaitingForAKeyAPadPressIsHeardNowhere) {
    InputState state;
    state.SetContext(InputContext::Sea);
    state.Listen(Input::RowOf("Dir"), InputDevice::Keyboard);
    state.SetPadButton(0, PadButton::A, true);
    state.Latch();
    EXPECT_FALSE(state.held(VirtualButton::Missile));
    EXPECT_EQ(state.listeningRow(), Input::RowOf("Dir")) << "still waiting for a key";
    state.StopListening();
    EXPECT_FALSE(state.lastRebind().bound);
}

// Checks the defaults row by row for clashes, then changes one binding in a running engine and
// resets it through Input, which works on the current InputSystem and so needs the engine.
TEST(InputRebindingTest, ResetGivesBackTheDefaultsWhichNeverClash) {
    for (std::size_t row = 0; row < kControlRowCount; ++row)
        EXPECT_FALSE(BindingSet::Defaults().Conflicts(row)) << Input::ControlRows()[row].id;
    TestEngine engine;
    InputState& state = InputSystem::Current()->state();
    state.Listen(Input::RowOf("Missile"), InputDevice::Keyboard);
    state.SetKey(InputKey::M, true);
    // Without this the test could pass on bindings that never changed, and the reset would prove
    // nothing.
    ASSERT_NE(state.bindings(), BindingSet::Defaults());
    Input::ResetBindings();
    EXPECT_EQ(state.bindings(), BindingSet::Defaults());
}

// A press held while the context changes belongs to the old one: B closes the
// pause screen as "Cancel", and its release must not reverse the ship.
TEST(InputRebindingTest, APressHeldAcrossAContextChangeIsNotHeardUntilLetGo) {
    // No context is set, and B is heard as Cancel in the one a new state starts in.
    InputState state;
    state.SetPadButton(0, PadButton::B, true);
    state.Latch();
    EXPECT_TRUE(state.down(VirtualButton::Cancel)) << "a menu hears B as back";
    state.SetContext(InputContext::Sea);
    // B is still down in this frame, the first one at sea; the release comes only in the next.
    state.Latch();
    state.SetPadButton(0, PadButton::B, false);
    state.Latch();
    // All three are checked because a stray release edge would be as wrong as a press.
    EXPECT_FALSE(state.held(VirtualButton::Dir) || state.down(VirtualButton::Dir) ||
                 state.up(VirtualButton::Dir));
    state.SetPadButton(0, PadButton::B, true);
    state.Latch();
    EXPECT_TRUE(state.down(VirtualButton::Dir)) << "a new press at sea reverses";
    EXPECT_FALSE(state.held(VirtualButton::Cancel));
}

// folder must stay declared above file: members are initialised in that order, and file is built
// from folder's path.
struct RebindingFileTest : ::testing::Test {
    ScratchFolder folder{"ovela-bindings"};
    std::filesystem::path file = folder.path() / "options.json";
};

// The inner block destroys the engine before the file is opened again, so the second OptionsSystem
// can know the binding only from what was written to disk. Missile is compared too, to show that
// saving one changed row leaves another at its default.
TEST_F(RebindingFileTest, ABindingIsSavedBesideTheVolumesAndReadByTheNextRun) {
    {
        EngineOptions options;
        options.optionsFile = file;
        Engine engine(std::move(options));
        InputState& state = InputSystem::Current()->state();
        state.Listen(Input::RowOf("Dir"), InputDevice::Gamepad);
        state.SetPadButton(0, PadButton::Y, true);
        engine.RunFrame(0.02);
    }
    OptionsSystem again(file);
    EXPECT_EQ(again.bindings().row(Input::RowOf("Dir")).pads.front(), PadInput::Y);
    EXPECT_EQ(again.bindings().row(Input::RowOf("Missile")),
              BindingSet::Defaults().row(Input::RowOf("Missile")));
}

// Missile's entry is valid taken alone. It is refused because Dir, whose own entry is unusable,
// goes back to its default R, and two rows of one context may not share a key.
TEST_F(RebindingFileTest, ADamagedEntryFallsBackToItsDefaultWithAWarning) {
    // Dir names no key; Missile takes R, which Dir has by default; AimUp is fine.
    folder.Write("options.json", R"({"masterVolume": 0.5, "bindings": {
        "Dir": {"keys": ["NotAKey"]}, "Missile": {"keys": ["R"]},
        "AimUp": {"keys": ["T"], "pad": []}, "FromANewerGame": {"keys": ["Z"]}}})");
    // Set up before the OptionsSystem, so that warnings given while it is being built are
    // captured.
    LogCapture log;
    OptionsSystem options(file);
    const BindingSet defaults = BindingSet::Defaults();
    EXPECT_EQ(options.bindings().row(Input::RowOf("Dir")), defaults.row(Input::RowOf("Dir")));
    EXPECT_EQ(options.bindings().row(Input::RowOf("Missile")),
              defaults.row(Input::RowOf("Missile")));
    EXPECT_EQ(options.bindings().row(Input::RowOf("AimUp")).keys.front(), InputKey::T);
    // An empty list is a choice, not damage: AimUp stays without a pad input instead of getting
    // its default stick direction back.
    EXPECT_EQ(options.bindings().row(Input::RowOf("AimUp")).pads.front(), PadInput::Count);
    EXPECT_FLOAT_EQ(options.current().masterVolume, 0.5f) << "the rest of the file holds";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Dir\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Missile\""));
    // Exactly two, so the unknown row "FromANewerGame" is passed over without a warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
