#include "engine/desktop/sdl_input.h"

#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A high-DPI window: twice as many drawable pixels as window points each way.
constexpr WindowMetrics kRetina{640, 360, 1280, 720};
constexpr WindowMetrics kPlain{1280, 720, 1280, 720};

constexpr SDL_TouchID kScreen = 3;

// SDL's input events built by hand, as SDL would deliver them; SdlInput reads
// nothing else of SDL for these.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1,
                 SDL_TouchID touch = kScreen) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode symbol, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = symbol;
    return event;
}

SDL_Event FocusLost() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

class SdlInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0)
            << SDL_GetError();
    }
    static void TearDownTestSuite() {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    }

    void SetUp() override {
        Screen::SetSize(1280, 720);
        Input::SetContext(InputContext::Sea);  // the keys and pads read as a ship's controls
    }

    void Feed(std::initializer_list<SDL_Event> events, const WindowMetrics& metrics = kRetina) {
        for (const SDL_Event& event : events) input.Handle(event, metrics);
    }

    // Hands SDL's own queue to the input, as the game loop does.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) input.Handle(event, kRetina);
    }

    // A button over `rect` on a full-screen canvas that writes its name into
    // `clicks` when clicked.
    void ButtonAt(const char* name, Rect rect) {
        if (!canvas) {
            canvas = &GameObject::Create("canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>().Stretch();
        }
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&canvas->transform(), false);
        auto& area = object.AddComponent<RectTransform>();
        area.pivot = {0, 0};
        area.Place({0, 0}, {rect.x, rect.y}, {rect.width, rect.height});
        object.AddComponent<Image>();
        object.AddComponent<Button>().onClick.AddListener(
            [this, name] { clicks.emplace_back(name); });
    }

    TestEngine engine;
    SdlInput input;
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

TEST_F(SdlInputTest, MouseWindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    const struct {
        WindowMetrics metrics;
        int x, y;  // window points, origin top-left
        Vector2 expected;
    } cases[] = {
        {kRetina, 100, 50, {201, 619}},  // the centre of the 2x2 pixels under the point
        {kRetina, 0, 0, {1, 719}},       // the top-left point stays on screen
        {kRetina, 639, 359, {1279, 1}},
        {kPlain, 0, 719, {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        Feed({MouseMotion(c.x, c.y)}, c.metrics);
        engine.Frames(1);
        EXPECT_EQ(Input::pointerPosition(), c.expected) << c.x << ", " << c.y;
    }
}

TEST_F(SdlInputTest, AMouseClickReachesTheButtonUnderItAndHoldsThePointer) {
    ButtonAt("under the click", {196, 614, 10, 10});  // around (201, 619)
    ButtonAt("unflipped", {96, 46, 10, 10});          // where a raw (100, 50) would land
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50)});
    engine.Frames(1);
    EXPECT_TRUE(Input::GetPointerHeld());
    EXPECT_EQ(Input::pointerPosition(), Vector2(201, 619));
    // A right click is not the pointer's.
    SDL_Event right = MouseButton(SDL_MOUSEBUTTONUP, 100, 50);
    right.button.button = SDL_BUTTON_RIGHT;
    Feed({right});
    engine.Frames(1);
    EXPECT_TRUE(Input::GetPointerHeld());
    EXPECT_TRUE(clicks.empty());

    Feed({MouseButton(SDL_MOUSEBUTTONUP, 101, 51)});
    engine.Frames(1);
    EXPECT_FALSE(Input::GetPointerHeld());
    EXPECT_EQ(clicks, Clicks{"under the click"});
}

TEST_F(SdlInputTest, ATouchDrivesThePointerOnceAndItsMouseEchoIsIgnored) {
    // A finger at a quarter across and half down, over (320, 360) drawable.
    ButtonAt("under the finger", {300, 340, 40, 40});
    Feed({
        Finger(SDL_FINGERDOWN, 0.25f, 0.5f),
        MouseButton(SDL_MOUSEBUTTONDOWN, 160, 180, SDL_TOUCH_MOUSEID),
        MouseMotion(600, 20, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2),  // a second finger is not the pointer
        Finger(SDL_FINGERMOTION, 0.9f, 0.1f, 2),
        Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID),  // the mouse as a finger
    });
    engine.Frames(1);
    EXPECT_TRUE(Input::GetPointerHeld());
    EXPECT_EQ(Input::pointerPosition(), Vector2(320, 360));

    Feed({
        Finger(SDL_FINGERMOTION, 0.26f, 0.51f),
        Finger(SDL_FINGERUP, 0.9f, 0.1f, 2),
        MouseButton(SDL_MOUSEBUTTONUP, 160, 180, SDL_TOUCH_MOUSEID),
    });
    engine.Frames(1);
    EXPECT_TRUE(Input::GetPointerHeld());  // only the first finger lets go of it
    EXPECT_NEAR(Input::pointerPosition().x, 332.8f, 1e-3f);
    EXPECT_NEAR(Input::pointerPosition().y, 352.8f, 1e-3f);

    Feed({Finger(SDL_FINGERUP, 0.26f, 0.51f)});
    engine.Frames(1);
    EXPECT_FALSE(Input::GetPointerHeld());
    EXPECT_EQ(clicks, Clicks{"under the finger"});
}

TEST_F(SdlInputTest, EveryFingerIsAPointerOfItsOwnAndFocusLossLetsGoOfThem) {
    // Drawable 1280 x 720: a stick on the left half's bottom, a button top right.
    GameObject& stick = GameObject::Create("stick");
    auto& stickArea = stick.AddComponent<RectTransform>();
    stickArea.Place({0, 0}, {320, 180}, {200, 200});
    stick.AddComponent<Image>();
    auto& move = stick.AddComponent<VirtualStick>();
    ButtonAt("fire", {1100, 540, 120, 120});
    Feed({
        Finger(SDL_FINGERDOWN, 0.25f, 0.75f, 7),                        // (320, 180): the stick
        MouseButton(SDL_MOUSEBUTTONDOWN, 160, 270, SDL_TOUCH_MOUSEID),  // its echo
        Finger(SDL_FINGERDOWN, 0.9f, 0.2f, 9),                          // (1152, 576): the button
        Finger(SDL_FINGERMOTION, 0.25f + 80.0f / 1280, 0.75f, 7),       // 80 px right
    });
    engine.Frames(2);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.8f, 1e-4f);
    EXPECT_EQ(Input::pointerPosition(), Vector2(400, 180));  // the first finger down
    Feed({Finger(SDL_FINGERUP, 0.9f, 0.2f, 9)});
    engine.Frames(1);
    EXPECT_EQ(clicks, Clicks{"fire"});
    EXPECT_TRUE(move.held());  // the other finger's release is not the stick's

    Feed({FocusLost()});
    engine.Frames(2);
    EXPECT_FALSE(move.held());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, KeysCountByPositionWhateverTheLayout) {
    const struct {
        SDL_Scancode scancode;
        SDL_Keycode symbol;  // what a French layout prints on that key
        const char* axis;
        float value;
    } cases[] = {
        {SDL_SCANCODE_W, SDLK_z, "Vertical", 1.0f},
        {SDL_SCANCODE_A, SDLK_q, "Horizontal", -1.0f},
        {SDL_SCANCODE_Q, SDLK_a, "CamH", -1.0f},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, "Horizontal", -1.0f},
    };
    for (const auto& c : cases) {
        Feed({Key(SDL_KEYDOWN, c.scancode, c.symbol)});
        engine.Frames(1);
        EXPECT_EQ(Input::GetAxis(c.axis), c.value) << c.axis;
        Feed({Key(SDL_KEYUP, c.scancode, c.symbol)});
        engine.Frames(1);
        EXPECT_EQ(Input::GetAxis(c.axis), 0.0f) << c.axis;
    }

    // Key repeats while held are no new presses.
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE)});
    engine.Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Missile"));
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE, 1)});
    engine.Frames(1);
    EXPECT_TRUE(Input::GetButton("Missile"));
    EXPECT_FALSE(Input::GetButtonDown("Missile"));
}

TEST_F(SdlInputTest, AnyKeyIncludesUnboundKeysButNotRepeatsOrReleases) {
    const struct {
        SDL_Event event;
        bool anyKeyDown;
    } steps[] = {
        {Key(SDL_KEYDOWN, SDL_SCANCODE_F5, SDLK_F5), true},  // bound to nothing
        {Key(SDL_KEYDOWN, SDL_SCANCODE_F5, SDLK_F5, 1), false},
        {Key(SDL_KEYUP, SDL_SCANCODE_F5, SDLK_F5), false},
        {Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE), true},
    };
    for (const auto& step : steps) {
        Feed({step.event});
        engine.Frames(1);
        EXPECT_EQ(Input::anyKeyDown(), step.anyKeyDown) << step.event.key.keysym.scancode;
    }
    engine.Frames(1);
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(SdlInputTest, LosingFocusReleasesWhatIsHeld) {
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d), Key(SDL_KEYDOWN, SDL_SCANCODE_R, SDLK_r),
          Finger(SDL_FINGERDOWN, 0.5f, 0.5f)});
    engine.Frames(1);
    ASSERT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    ASSERT_TRUE(Input::GetButton("Dir"));
    ASSERT_TRUE(Input::GetPointerHeld());

    Feed({FocusLost()});  // the key and finger releases go to another window
    engine.Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Dir"));
    EXPECT_FALSE(Input::GetPointerHeld());

    // Back in focus, a new finger takes the pointer: the lost one holds nothing.
    Feed({Finger(SDL_FINGERDOWN, 0.125f, 0.875f, 5)});
    engine.Frames(1);
    EXPECT_TRUE(Input::GetPointerHeld());
    EXPECT_EQ(Input::pointerPosition(), Vector2(160, 90));
}

// SDL's virtual joystick stands in for a plugged-in pad: SDL reports it, opens
// it and sends its events as it would a real one's.
TEST_F(SdlInputTest, AControllerIsOpenedWhenPluggedAndReleasedWhenUnplugged) {
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump();
    ASSERT_EQ(input.padCount(), 1);
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr) << SDL_GetError();

    // SDL's stick y grows downwards: its minimum is the left stick pushed up.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    Pump();
    engine.Frames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxis("AimX"), 1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Missile"));

    SDL_JoystickDetachVirtual(device);
    Pump();
    engine.Frames(1);
    EXPECT_EQ(input.padCount(), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Missile"));
}

}  // namespace
