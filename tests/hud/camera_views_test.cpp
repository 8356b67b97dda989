// The two views of a mission: which objects show in each, and the observer
// rig's turn by "CamH", on real frames.
#include "hud/cam_activators.h"
#include "hud/camera_toggle.h"
#include "hud/observer_cam.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks that one click event on CameraToggle swaps the objects of the game view for those of the
// observer view, and that the observer rig turns while it is shown. The fixture builds the toggle,
// one object for each activator and the rig, then runs a frame so that every test begins in the
// game view. Clicks flip the shared toggle state, so a test that loops must return to the view it
// began in.
constexpr double kFrame = 0.02;

class CameraViews : public ::testing::Test {
protected:
    CameraViews() {
        GameObject& button = GameObject::Create("CameraButton");
        button.AddComponent<Button>();
        toggle = &button.AddComponent<CameraToggle>();
        markers = &GameObject::Create("Markers");
        markers->AddComponent<GameCamActivator>();
        // The rig gets no activator, yet it is expected to hide and show with the observer view
        // like the hint.
        rig = &GameObject::Create("ObserverRig");
        observer = &rig->AddComponent<ObserverCam>();
        observer->rotationSpeed = 30.0f;
        hint = &GameObject::Create("ObserverHint");
        hint->AddComponent<ObserverCamActivator>();
        engine.Frames(1, kFrame);
    }
    // Raises the event directly, without a pointer press or a frame, so the tests expect the flip
    // to be complete when this returns.
    void Click() { toggle->GetComponent<Button>()->onClick.Raise(); }

    TestEngine engine;
    CameraToggle* toggle = nullptr;
    ObserverCam* observer = nullptr;
    GameObject* markers = nullptr;
    GameObject* rig = nullptr;
    GameObject* hint = nullptr;
};

TEST_F(CameraViews, TheSceneStartsInTheGameViewAndEachClickFlipsIt) {
    EXPECT_TRUE(toggle->isIngameCam);
    EXPECT_TRUE(markers->activeSelf());
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_FALSE(hint->activeSelf());

    Click();
    EXPECT_FALSE(toggle->isIngameCam);
    EXPECT_FALSE(markers->activeSelf());
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_TRUE(hint->activeSelf());

    Click();
    EXPECT_TRUE(markers->activeSelf());
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(CameraViews, ALateObjectTakesTheViewShownWhenItRegisters) {
    Click();  // observer view
    GameObject& late = GameObject::Create("LateObserverObject");
    toggle->AddobserverCamObject(late);
    EXPECT_TRUE(late.activeSelf());
    GameObject& lateMarker = GameObject::Create("LateMarker");
    toggle->AddgameCamObject(lateMarker);
    // A new object starts active, so registering it during the observer view has to hide it at
    // once.
    EXPECT_FALSE(lateMarker.activeSelf());
    Click();
    EXPECT_FALSE(late.activeSelf());
    EXPECT_TRUE(lateMarker.activeSelf());
}

TEST_F(CameraViews, ADestroyedMemberIsSkippedWhenTheViewFlips) {
    Destroy(*hint);
    // The frame lets the destruction take effect; the two clicks then take the toggle through both
    // views with the hint gone.
    engine.Frames(1, kFrame);
    Click();
    Click();
    EXPECT_TRUE(markers->activeSelf());
}

// Half a second of frames at the axis value: 30 degrees a second at full deflection.
TEST_F(CameraViews, CamHTurnsTheObserverRigAboutTheVertical) {
    struct Case {
        float axis;
        float degreesPerSecond;
    };
    for (const Case c : {Case{1.0f, 30.0f}, Case{-1.0f, -30.0f}, Case{0.5f, 15.0f}}) {
        SCOPED_TRACE(c.axis);
        Click();  // the rig runs only while the observer view shows it
        rig->transform().SetRotation(Quaternion::Euler(30.0f, 90.0f, 0.0f));
        Input::SetAxis(InputNames::CamH, c.axis);
        engine.Frames(1, kFrame);  // the axis is seen from the next frame on
        // Set again so that a turn made during the frame above does not count towards the measured
        // angle.
        rig->transform().SetRotation(Quaternion::Euler(30.0f, 90.0f, 0.0f));
        engine.Frames(50, kFrame);
        const Vector3 euler = rig->transform().eulerAngles();
        // 50 frames of 0.02 s make one second: axis 0.5 turns the rig from 90 to 105 degrees, and
        // axis -1 to 60, so no case wraps past 0 or 360.
        EXPECT_NEAR(euler.y, 90.0f + c.degreesPerSecond, 0.05f);
        // Turning about the rig's own tilted up axis would change the pitch as well.
        EXPECT_NEAR(euler.x, 30.0f, 0.05f);  // the pitch stays
        Input::SetAxis(InputNames::CamH, 0.0f);
        engine.Frames(1, kFrame);
        // Back to the game view, so the next case's opening click shows the rig again.
        Click();
    }
}

TEST(CameraViewsWithoutToggle, AnActivatorWithoutAToggleStaysShownAndSaysSoOnce) {
    TestEngine engine;
    LogCapture log;
    GameObject& markers = GameObject::Create("Markers");
    markers.AddComponent<GameCamActivator>();
    // Several frames, so an error repeated on each one would raise the count above one.
    engine.Frames(3, kFrame);
    EXPECT_TRUE(markers.activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Markers\" finds no CameraToggle.instance"));
}

}  // namespace
