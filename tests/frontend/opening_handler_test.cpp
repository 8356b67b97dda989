// The opening on a small scene of its own: a fade whose darkness calls
// FadedOut, a one-second clip, and statements. What is counted is what the
// player sees: fades, statements in order, and the map at the end, whatever
// the video does.
#include "frontend/opening_handler.h"

#include "engine/input/input_system.h"
#include "platform/animation.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/video.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kClipSeconds = 1.0f;
constexpr float kTimePerStatement = 0.2f;

// How the intro video behaves in the scene the next load builds.
enum class Video { Plays, FailsToPrepare, NeverPrepares, StallsWhilePlaying, Missing };
struct OpeningSetup {
    int statements = 3;
    Video video = Video::Plays;
};
OpeningSetup setup;

// Clear until "FadeOut", a short fade to Dark (which calls FadedOut as it is
// entered), and back to Clear on "FadeIn".
std::shared_ptr<const AnimatorController> Fade() {
    auto fade = std::make_shared<AnimatorController>();
    fade->states = {{"Clear", 1.0f, true}, {"FadingOut", 0.1f, false}, {"Dark", 0.06f, false}};
    fade->defaultState = "Clear";
    AnimatorCondition fadeOut;
    fadeOut.parameter = "FadeOut";
    AnimatorCondition fadeIn;
    fadeIn.parameter = "FadeIn";
    fade->transitions = {{"Clear", "FadingOut", {fadeOut}, false},
                         {"FadingOut", "Dark", {}, true},
                         {"Dark", "Clear", {fadeIn}, true}};
    fade->events = {{"Dark", 0.0f, "FadedOut", 0}};
    return fade;
}

VideoClipHandle Clip(float length) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = "intro";
    clip->length = length;
    clip->build = [](GameObject&) {};
    clip->pose = [](GameObject&, float) {};
    return clip;
}

void BuildOpening() {
    GameObject& screen = GameObject::Create("Video1");
    screen.SetActive(false);
    GameObject& object = GameObject::Create("OpeningHandler");
    object.AddComponent<Animator>().controller = Fade();
    auto& handler = object.AddComponent<OpeningHandler>();
    handler.video1GO = screen;
    handler.timePerStatement = kTimePerStatement;
    for (int i = 0; i < setup.statements; ++i) {
        GameObject& statement = GameObject::Create("Statement" + std::to_string(i));
        statement.SetActive(false);
        handler.Statements.emplace_back(statement);
    }
    if (setup.video == Video::Missing) return;
    auto& player = object.AddComponent<VideoPlayer>();
    player.clip = Clip(setup.video == Video::FailsToPrepare ? 0.0f : kClipSeconds);
    player.targetScreen = screen;
    // A player whose frames stop coming: it never reports again.
    if (setup.video == Video::NeverPrepares) player.SetEnabled(false);
    handler.player1 = player;
}

void BuildMap() { GameObject::Create("Map"); }

struct OpeningHandlerTest : ::testing::Test {
    struct Seen {
        int fadeOuts = 0;                     // fades started towards dark
        std::vector<std::string> statements;  // each statement as it first appears
        bool busyWhileWaiting = false;
    };

    // Plays the opening until the map loads (or 20 s pass), watching it.
    void Play(Seen& seen) {
        ASSERT_TRUE(engine.LoadScene("Opening"));
        std::string lastState;
        std::string lastStatement;
        for (int frame = 0; frame < 1000 && SceneManager::activeSceneName() == "Opening"; ++frame) {
            std::vector<OpeningHandler*> handlers;
            GameObject::FindObjectsOfType(handlers);
            ASSERT_EQ(handlers.size(), 1u);
            OpeningHandler* handler = handlers.front();
            if (setup.video == Video::StallsWhilePlaying && handler->player1 &&
                handler->player1->isPlaying()) {
                handler->player1->SetEnabled(false);
            }
            if (frame == 1) seen.busyWhileWaiting = BusyIndicator::shown();
            const std::string state = handler->anim ? handler->anim->currentState() : "";
            if (state == "FadingOut" && lastState != "FadingOut") ++seen.fadeOuts;
            lastState = state;
            for (const Ref<GameObject>& statement : handler->Statements) {
                if (statement->activeSelf() && statement->name() != lastStatement) {
                    lastStatement = statement->name();
                    seen.statements.push_back(lastStatement);
                }
            }
            engine.Frames(1);
        }
    }

    void TearDown() override { setup = OpeningSetup{}; }

    TestEngine engine{{{"Opening", &BuildOpening}, {"ManagmentPanel", &BuildMap}}};
};

TEST_F(OpeningHandlerTest, EachStatementFadesInAndOutAndTheFadeAfterTheLastLoadsTheMap) {
    const struct {
        int statements;
        int fadeOuts;
    } cases[] = {{3, 4}, {1, 2}, {0, 1}};
    for (const auto& c : cases) {
        setup.statements = c.statements;
        Seen seen;
        Play(seen);
        EXPECT_EQ(SceneManager::activeSceneName(), "ManagmentPanel") << c.statements;
        EXPECT_EQ(seen.fadeOuts, c.fadeOuts) << c.statements;
        std::vector<std::string> inOrder;
        inOrder.reserve(static_cast<std::size_t>(c.statements));
        for (int i = 0; i < c.statements; ++i) inOrder.push_back("Statement" + std::to_string(i));
        EXPECT_EQ(seen.statements, inOrder);
        EXPECT_TRUE(seen.busyWhileWaiting);
        EXPECT_FALSE(BusyIndicator::shown()) << "the spinner outlived the opening";
    }
}

// The opening plays on every launch, so no video may hold it: whatever the
// player does, the statements follow and the map comes.
TEST_F(OpeningHandlerTest, AVideoThatFailsStallsOrIsMissingStillReachesTheMap) {
    for (const Video video :
         {Video::FailsToPrepare, Video::NeverPrepares, Video::StallsWhilePlaying, Video::Missing}) {
        setup.video = video;
        LogCapture log;
        Seen seen;
        Play(seen);
        EXPECT_EQ(SceneManager::activeSceneName(), "ManagmentPanel") << int(video);
        EXPECT_EQ(seen.statements.size(), 3u) << int(video);
        EXPECT_FALSE(BusyIndicator::shown()) << int(video);
        EXPECT_GT(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << int(video);
    }
}

TEST_F(OpeningHandlerTest, AnyKeySkipsToTheMap) {
    ASSERT_TRUE(engine.LoadScene("Opening"));
    engine.Frames(3);
    ASSERT_EQ(SceneManager::activeSceneName(), "Opening");
    InputSystem::Current()->state().NoteKeyPressed();
    engine.Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "ManagmentPanel");
    EXPECT_FALSE(BusyIndicator::shown());
}

}  // namespace
