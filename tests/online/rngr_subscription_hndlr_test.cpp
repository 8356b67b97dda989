// The ranger key request as the map's handler makes it, against a server of
// the test's own on loopback: the address it asks, once per start, and that a
// failure is one debug line and nothing more.
#include "online/rngr_subscription_hndlr.h"

#include "engine/services/http_system.h"
#include "engine/services/settings_system.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using Reply = LoopbackHttpServer::Reply;

struct RngrSubscriptionHndlrTest : ::testing::Test {
    void SetEndpoint(const std::string& endpoint) {
        engine.engine().GetSystem<SettingsSystem>()->ReadText(
            R"({"keyEndpointUrl": ")" + endpoint + R"("})", "the test");
    }
    RngrSubscriptionHndlr& StartHandler() {
        auto& handler =
            GameObject::Create("RangerRegistration").AddComponent<RngrSubscriptionHndlr>();
        engine.Frames(1);
        return handler;
    }
    // Frames until the handler's request is over (a guard, not a measurement).
    void RunUntilFinished(const RngrSubscriptionHndlr& handler) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (handler.IsRoutineRunning("GetLink") && std::chrono::steady_clock::now() < giveUp) {
            engine.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(handler.IsRoutineRunning("GetLink"));
    }

    TestEngine engine;
};

TEST(RngrKeyAddressTest, JoinsTheEndpointWithExactlyOneSlash) {
    const struct {
        const char* endpoint;
        const char* address;
    } cases[] = {
        {"https://ovela.example.org", "https://ovela.example.org/get_key.php?getKey=1"},
        {"https://ovela.example.org/", "https://ovela.example.org/get_key.php?getKey=1"},
        {"https://ovela.example.org/api", "https://ovela.example.org/api/get_key.php?getKey=1"},
        {"https://ovela.example.org/api//", "https://ovela.example.org/api/get_key.php?getKey=1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RngrSubscriptionHndlr::KeyAddress(c.endpoint), c.address) << c.endpoint;
    }
}

TEST_F(RngrSubscriptionHndlrTest, AsksTheServerOnceForTheKeyAndLogsNothingOfTheReply) {
    for (const auto& [suffix, line] : {std::pair{"", "GET /get_key.php?getKey=1 HTTP/1.1"},
                                       {"/api/", "GET /api/get_key.php?getKey=1 HTTP/1.1"}}) {
        LoopbackHttpServer server(Reply::Ok, "secret-ranger-key");
        SetEndpoint(server.origin() + suffix);
        LogCapture log;
        auto& handler = StartHandler();
        RunUntilFinished(handler);
        // Another enable of the same object is no new start.
        handler.gameObject().SetActive(false);
        handler.gameObject().SetActive(true);
        engine.Frames(3);
        EXPECT_EQ(server.requestLines(), std::vector<std::string>{line}) << suffix;
        for (const LogEntry& entry : log.entries()) {
            EXPECT_EQ(entry.text.find("secret-ranger-key"), std::string::npos) << entry.text;
        }
        Destroy(handler.gameObject());
        engine.Frames(1);
    }
}

// Offline, refused, or an error status: one debug line each, no retry, no
// warning, and the request never waits a frame out.
TEST_F(RngrSubscriptionHndlrTest, AFailureIsOneDebugLineWithoutRetry) {
    LoopbackHttpServer notFound(Reply::NotFound);
    LoopbackHttpServer broken(Reply::ServerError);
    const std::string offline =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort());
    for (const std::string& endpoint :
         {offline, notFound.origin(), broken.origin(), std::string("file:///etc")}) {
        SetEndpoint(endpoint);
        LogCapture log;
        auto& handler = StartHandler();
        RunUntilFinished(handler);
        EXPECT_EQ(log.Count(LogLevel::Debug), 1) << endpoint;
        EXPECT_TRUE(log.Contains(LogLevel::Debug, "Ranger key request: ")) << endpoint;
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << endpoint;
        Destroy(handler.gameObject());
        engine.Frames(1);
    }
    EXPECT_EQ(notFound.requestLines().size(), 1u);
    EXPECT_EQ(broken.requestLines().size(), 1u);
}

// Leaving the scene, or switching the handler alone off, while the server
// says nothing drops the request, and the routine that waited on it ends
// without touching it again.
TEST_F(RngrSubscriptionHndlrTest, DroppingTheHandlerCancelsItsRequest) {
    const struct {
        const char* name;
        void (*drop)(RngrSubscriptionHndlr& handler);
    } cases[] = {
        {"object destroyed", [](RngrSubscriptionHndlr& handler) { Destroy(handler.gameObject()); }},
        {"handler disabled", [](RngrSubscriptionHndlr& handler) { handler.SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer silent(Reply::Silent);
        SetEndpoint(silent.origin());
        auto& handler = StartHandler();
        Ref<RngrSubscriptionHndlr> alive(handler);
        engine.Frames(2);
        const HttpSystem& http = *engine.engine().GetSystem<HttpSystem>();
        ASSERT_EQ(http.activeCount(), 1);
        c.drop(handler);
        engine.Frames(3);
        EXPECT_EQ(http.activeCount(), 0);
        if (alive) {
            EXPECT_FALSE(alive->IsRoutineRunning("GetLink"));
            Destroy(alive->gameObject());
            engine.Frames(1);
        }
    }
}

}  // namespace
