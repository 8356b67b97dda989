/*
 * Checks input at three levels: the latch of a single button, an InputState fed by hand, and the
 * Input calls that components make while an engine runs frames. The order is the same throughout:
 * changes are reported, a latch takes them in, and only then can they be read. The first two
 * levels call Latch themselves, while the engine tests get it by running a frame. Tests that read
 * sea controls set that context before the first press.
 */
#include "platform/input.h"

#include "engine/input/button_latch.h"
#include "engine/input/input_state.h"
#include "engine/input/input_system.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// What a latched button shows in one frame: D down (and held), H held with no
// edge, U up, - released with no edge.
char Shown(const ButtonLatch& latch) {
    // '?' stands for a contradiction, an edge that disagrees with the level. No expected string
    // contains it, so it fails whichever case produces it.
    if (latch.down()) return latch.held() ? 'D' : '?';
    if (latch.up()) return latch.held() ? '?' : 'U';
    return latch.held() ? 'H' : '-';
}

struct LatchCase {
    const char* name;
    // Per frame, the level changes before its latch: P presses, R releases.
    std::vector<std::string> between;
    std::string shown;  // one Shown() per frame
};

// Changes that arrive together are spread over the following frames, one edge each. In "RPR" on a
// held button, the release, press and release show as U, D, U over three frames. In "PRPRP" the
// first three changes show as D, U, D; the last release and press cancel out, so dropping them
// still leaves the button held, as it really is.
TEST(ButtonLatchTest, ShowsEveryChangeAtMostOnePerFrame) {
    const LatchCase cases[] = {
        {"tap between frames", {"PR", "", ""}, "DU-"},
        {"held across frames", {"P", "", "", "R", ""}, "DHHU-"},
        {"release and press again while held", {"P", "", "RP", "", ""}, "DHUDH"},
        {"re-tap while held", {"P", "RPR", "", "", ""}, "DUDU-"},
        {"a press repeated is one press", {"PP", "P", "R"}, "DHU"},
        {"a second tap right after the first", {"PR", "PR", "", "", ""}, "DUDU-"},
        // A stall keeps two taps; the rest of the burst is dropped whole.
        {"burst during a stall", {"PRPRPRPR", "", "", "", ""}, "DUDU-"},
        {"burst ending held", {"PRPRP", "", "", "", ""}, "DUDHH"},
    };
    for (const LatchCase& c : cases) {
        ButtonLatch latch;
        std::string shown;
        // One string is one frame. An empty one still latches, which is how edges left waiting
        // from earlier frames come out.
        for (const std::string& changes : c.between) {
            for (char change : changes) latch.SetLevel(change == 'P');
            latch.Latch();
            shown += Shown(latch);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One source's contribution to the Horizontal axis.
struct Pull {
    // Says which setter LatchedHorizontal uses, and so which of the fields below count.
    enum Kind { KeySource, StickSource, ScreenSource } kind;
    InputKey key = InputKey::Count;
    int pad = 0;
    float value = 0.0f;
};

Pull KeyDown(InputKey key) { return {Pull::KeySource, key}; }
Pull Stick(int pad, float x) { return {Pull::StickSource, InputKey::Count, pad, x}; }
Pull OnScreen(float x) { return {Pull::ScreenSource, InputKey::Count, 0, x}; }

// A state as a mission's running clock hears it.
struct SeaState : InputState {
    // Set before any input arrives, because a press held across a context change is not heard
    // until it is let go.
    SeaState() { SetContext(InputContext::Sea); }
};

// Applies all the pulls before a single Latch, so they compete within the same frame. LeftY is
// never written, so the stick's length is just the size of its x.
float LatchedHorizontal(const std::vector<Pull>& pulls) {
    SeaState state;
    for (const Pull& pull : pulls) {
        switch (pull.kind) {
            case Pull::KeySource:
                state.SetKey(pull.key, true);
                break;
            case Pull::StickSource:
                state.SetPadAxis(pull.pad, PadAxis::LeftX, pull.value);
                break;
            case Pull::ScreenSource:
                state.SetVirtualAxis(VirtualAxis::Horizontal, pull.value);
                break;
        }
    }
    state.Latch();
    return state.axis(VirtualAxis::Horizontal);
}

// Keys are summed first: A and D give 0, and A with Left gives -1, not -2. The source furthest
// from zero then wins with its sign kept, so D at 1 beats a stick at -0.9. Pad values pass through
// the dead zone, where 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, but the on-screen stick does not: its
// -0.8 comes out as -0.8.
TEST(InputStateTest, AnAxisTakesItsLargestSourceAfterOppositeKeysCancel) {
    using enum InputKey;
    const struct {
        const char* name;
        std::vector<Pull> pulls;
        float expected;
    } cases[] = {
        {"nothing held", {}, 0.0f},
        {"opposite keys", {KeyDown(A), KeyDown(D)}, 0.0f},
        {"opposite keys of the two sets", {KeyDown(A), KeyDown(Right)}, 0.0f},
        {"both left keys", {KeyDown(A), KeyDown(Left)}, -1.0f},
        {"cancelled keys leave the stick", {KeyDown(A), KeyDown(D), Stick(0, 0.6f)}, 0.5f},
        {"a key beats a weaker stick", {KeyDown(D), Stick(0, -0.9f)}, 1.0f},
        {"on-screen stick beats a weaker pad", {Stick(0, 0.6f), OnScreen(-0.8f)}, -0.8f},
        {"the stronger of two pads", {Stick(0, 0.6f), Stick(1, -1.0f)}, -1.0f},
        {"a pad slot out of range", {Stick(InputState::kMaxPads, 1.0f)}, 0.0f},
        {"on-screen stick clamped", {OnScreen(-3.0f)}, -1.0f},
        {"on-screen stick NaN", {OnScreen(kNaN)}, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(LatchedHorizontal(c.pulls), c.expected, 1e-5f) << c.name;
    }
}

// The zone of 0.2 applies to the length of the stick's vector, not to each axis. For (0.3, 0.4)
// the length 0.5 becomes (0.5 - 0.2) / 0.8 = 0.375, and the direction (0.6, 0.8) turns that into
// (0.225, 0.3). For (0.15, 0.15) the length is about 0.212, just outside, which leaves 0.0107 on
// each axis. Lengths above 1 count as 1.
TEST(InputStateTest, StickDeadZoneIsRadialAndRescaled) {
    const struct {
        Vector2 stick;
        Vector2 expected;
    } cases[] = {
        {{0.1f, 0.0f}, {0.0f, 0.0f}},        // resting drift
        {{0.2f, 0.0f}, {0.0f, 0.0f}},        // the edge itself
        {{0.6f, 0.0f}, {0.5f, 0.0f}},        // rescaled: the edge reads 0, full reads 1
        {{0.0f, -1.0f}, {0.0f, -1.0f}},      // full travel
        {{-1.5f, 0.0f}, {-1.0f, 0.0f}},      // past the range
        {{0.3f, 0.4f}, {0.225f, 0.3f}},      // the length is rescaled, the direction kept
        {{1.0f, 1.0f}, {0.7071f, 0.7071f}},  // a square gate's corner: length one
        // Each part inside the zone alone, the two together outside it.
        {{0.15f, 0.15f}, {0.0107f, 0.0107f}},
        {{kNaN, 0.5f}, {0.0f, 0.375f}},  // a broken reading counts as centred
        {{kNaN, kNaN}, {0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SeaState state;
        state.SetPadAxis(0, PadAxis::LeftX, c.stick.x);
        state.SetPadAxis(0, PadAxis::LeftY, c.stick.y);
        // Latched only after both parts are in, since the length needs x and y of the same frame.
        state.Latch();
        const float x = state.axis(VirtualAxis::Horizontal);
        const float y = state.axis(VirtualAxis::Vertical);
        EXPECT_NEAR(x, c.expected.x, 1e-3f) << c.stick.x << ", " << c.stick.y;
        EXPECT_NEAR(y, c.expected.y, 1e-3f) << c.stick.x << ", " << c.stick.y;
    }
}

TEST(InputStateTest, AButtonIsHeldWhileAnySourceHoldsIt) {
    SeaState state;
    state.SetKey(InputKey::Space, true);
    state.Latch();
    EXPECT_TRUE(state.down(VirtualButton::Missile));
    // The pad button goes down before the key comes up, so there is no moment at which nothing
    // holds Missile.
    state.SetPadButton(0, PadButton::A, true);
    state.SetKey(InputKey::Space, false);  // the pad still holds it: no edge
    state.Latch();
    EXPECT_TRUE(state.held(VirtualButton::Missile));
    EXPECT_FALSE(state.down(VirtualButton::Missile) || state.up(VirtualButton::Missile));
    state.ReleasePad(0);  // unplugged
    state.Latch();
    EXPECT_TRUE(state.up(VirtualButton::Missile));
}

// R, the right stick and the pointer belong to devices and are let go; the Missile button and CamH
// were set by on-screen controls and stay. Dir gets an ordinary release edge, so code waiting for
// the button to come up still hears it.
TEST(InputStateTest, FocusLossReleasesDevicesButNotOnScreenControls) {
    SeaState state;
    state.SetKey(InputKey::R, true);
    state.SetPadAxis(0, PadAxis::RightX, 1.0f);
    state.SetPointerHeld(true);
    state.SetVirtualButton(VirtualButton::Missile, true);
    state.SetVirtualAxis(VirtualAxis::CamH, 0.5f);
    state.Latch();
    state.ReleaseDevices();
    state.Latch();
    EXPECT_TRUE(state.up(VirtualButton::Dir));
    EXPECT_FALSE(state.pointerHeld());
    EXPECT_EQ(state.axis(VirtualAxis::AimX), 0.0f);
    EXPECT_TRUE(state.held(VirtualButton::Missile));
    EXPECT_EQ(state.axis(VirtualAxis::CamH), 0.5f);
}

// A noted press waits for the next Latch, shows for that one frame and is cleared by the Latch
// after it, with no release needed.
TEST(InputStateTest, AnyKeyDownShowsForOneFrameAfterAPress) {
    InputState state;
    state.Latch();
    EXPECT_FALSE(state.anyKeyDown());
    // Two presses between frames are one frame of "a key went down".
    state.NoteKeyPressed();
    state.NoteKeyPressed();
    EXPECT_FALSE(state.anyKeyDown()) << "seen before the frame latched it";
    state.Latch();
    EXPECT_TRUE(state.anyKeyDown());
    state.Latch();
    EXPECT_FALSE(state.anyKeyDown());
}

class InputFrames : public ::testing::Test {
protected:
    // The engine member is built before this body runs, although it is declared further down, so
    // Input already has a running system to set the context on.
    InputFrames() { Input::SetContext(InputContext::Sea); }
    InputState& state() { return InputSystem::Current()->state(); }

    TestEngine engine;
};

// Drives each default control through the device state and reads it back by the name game code
// uses, so a changed default binding or control name fails here.
TEST_F(InputFrames, EveryKeyAndPadControlDrivesItsNamedControl) {
    using enum InputKey;
    const struct {
        InputKey key;
        const char* axis;
        float value;
    } keys[] = {
        {W, "Vertical", 1},       {S, "Vertical", -1},      {Up, "Vertical", 1},
        {Down, "Vertical", -1},   {A, "Horizontal", -1},    {D, "Horizontal", 1},
        {Left, "Horizontal", -1}, {Right, "Horizontal", 1}, {I, "AimY", 1},
        {K, "AimY", -1},          {J, "AimX", -1},          {L, "AimX", 1},
        {Q, "CamH", -1},          {E, "CamH", 1},
    };
    for (const auto& k : keys) {
        state().SetKey(k.key, true);
        engine.Frames(1);
        EXPECT_EQ(Input::GetAxis(k.axis), k.value) << int(k.key);
        // Let go and latched before the next key, or keys of the same axis would add up: W still
        // held would cancel S.
        state().SetKey(k.key, false);
        engine.Frames(1);
        EXPECT_EQ(Input::GetAxis(k.axis), 0.0f) << int(k.key);
    }

    const struct {
        PadAxis axis;
        const char* name;
    } sticks[] = {{PadAxis::LeftX, "Horizontal"},
                  {PadAxis::LeftY, "Vertical"},
                  {PadAxis::RightX, "AimX"},
                  {PadAxis::RightY, "AimY"}};
    for (const auto& s : sticks) {
        // Slot 1 instead of 0, so this also shows that a second pad steers. Full travel must read
        // exactly -1 after the dead zone's rescaling.
        state().SetPadAxis(1, s.axis, -1.0f);
        engine.Frames(1);
        EXPECT_EQ(Input::GetAxis(s.name), -1.0f) << s.name;
        // No frame is run here; the release is latched together with the next stick's value, which
        // is on another axis.
        state().ReleasePad(1);
    }

    state().SetPadButton(0, PadButton::LeftShoulder, true);
    engine.Frames(1);
    EXPECT_EQ(Input::GetAxis("CamH"), -1.0f);
    state().SetPadButton(0, PadButton::RightShoulder, true);  // both shoulders cancel
    engine.Frames(1);
    EXPECT_EQ(Input::GetAxis("CamH"), 0.0f);
    state().ReleasePad(0);

    const struct {
        bool isKey;
        InputKey key;
        PadButton pad;
        const char* button;
    } buttons[] = {{true, Space, PadButton::Count, "Missile"},
                   {true, R, PadButton::Count, "Dir"},
                   {false, Count, PadButton::A, "Missile"},
                   {false, Count, PadButton::B, "Dir"}};
    // ReleaseDevices lets go of keys and pad buttons alike, so the same ending serves both kinds
    // of row.
    for (const auto& b : buttons) {
        if (b.isKey) state().SetKey(b.key, true);
        if (!b.isKey) state().SetPadButton(0, b.pad, true);
        engine.Frames(1);
        EXPECT_TRUE(Input::GetButtonDown(b.button)) << b.button << " " << b.isKey;
        EXPECT_TRUE(Input::GetButton(b.button)) << b.button << " " << b.isKey;
        state().ReleaseDevices();
        engine.Frames(1);
        EXPECT_TRUE(Input::GetButtonUp(b.button)) << b.button << " " << b.isKey;
    }
}

// Each frame uses "Throttle" twice and "Jump" four times, through setters and getters, yet after
// three frames each name may have only one warning. Setting an unknown name must not create it
// either, so the reads stay at zero and false.
TEST_F(InputFrames, UnknownNamesReadNothingAndAreLoggedOnce) {
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        Input::SetAxis("Throttle", 1.0f);
        Input::SetButtonDown("Jump");
        engine.Frames(1);
        EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
        EXPECT_FALSE(Input::GetButton("Jump") || Input::GetButtonDown("Jump") ||
                     Input::GetButtonUp("Jump"));
    }
    int throttle = 0;
    int jump = 0;
    for (const LogEntry& entry : log.entries()) {
        if (entry.level != LogLevel::Warning) continue;
        // The comparison adds 1 for an entry that quotes the name and 0 for the others.
        throttle += entry.text.find("\"Throttle\"") != std::string::npos;
        jump += entry.text.find("\"Jump\"") != std::string::npos;
    }
    EXPECT_EQ(throttle, 1);
    EXPECT_EQ(jump, 1);
    // A name that is a button is still no axis.
    EXPECT_EQ(Input::GetAxis("Missile"), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no axis \"Missile\""));
}

// Sets on-screen controls in its Update of one frame and writes down what it
// reads in every Update, before and after setting.
class OnScreenControls : public Component {
public:
    // Everything the component can see at one moment, kept so the test can check it after the
    // frames have run.
    struct Read {
        float aimX;
        bool missileDown;
        bool missileHeld;
        Vector2 pointer;
    };

    // Counted from 1, like the number of reads once the current Update has added its own.
    int setInFrame = 1;
    std::vector<Read> reads;
    // Read again straight after setting, within the same Update, to show that nothing has changed
    // yet.
    Read sameFrameAfterSet{};

    void Update() override {
        // Recorded before anything is set, so reads[n - 1] is what frame n started with.
        reads.push_back(Now());
        if (static_cast<int>(reads.size()) == setInFrame) {
            Input::SetAxis("AimX", 0.5f);
            Input::SetButtonDown("Missile");
            Input::PointerMove({40, 30});
            sameFrameAfterSet = Now();
        }
    }

private:
    static Read Now() {
        return {Input::GetAxis("AimX"), Input::GetButtonDown("Missile"),
                Input::GetButton("Missile"), Input::pointerPosition()};
    }
};

// The values are set during frame 2, so sameFrameAfterSet must still show the old state, reads[2]
// from frame 3 the new one, and reads[3] from frame 4 what lasts.
TEST_F(InputFrames, ValuesSetDuringAFrameAreSeenFromTheNext) {
    auto& controls = GameObject::Create("sticks").AddComponent<OnScreenControls>();
    controls.setInFrame = 2;
    engine.Frames(4);
    // Stops the test before it indexes reads that are not there, and confirms one Update per
    // frame.
    ASSERT_EQ(controls.reads.size(), 4u);

    const OnScreenControls::Read& before = controls.sameFrameAfterSet;
    EXPECT_EQ(before.aimX, 0.0f);
    EXPECT_FALSE(before.missileDown || before.missileHeld);
    EXPECT_EQ(before.pointer, Vector2());

    const OnScreenControls::Read& next = controls.reads[2];
    EXPECT_EQ(next.aimX, 0.5f);
    EXPECT_TRUE(next.missileDown && next.missileHeld);
    EXPECT_EQ(next.pointer, Vector2(40, 30));

    const OnScreenControls::Read& after = controls.reads[3];
    EXPECT_EQ(after.aimX, 0.5f);  // kept until set back
    // The press edge lasts one frame, but the button stays held because nothing has let it go.
    EXPECT_FALSE(after.missileDown);
    EXPECT_TRUE(after.missileHeld);
}

}  // namespace
