// The game's HTTP GET on curl, against a server of the test's own on
// loopback: what it fetches, what it refuses, and that every way a server can
// hold it up ends in a failure within the request's limits.
#include "engine/services/http_system.h"
#include "platform/http.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using Reply = LoopbackHttpServer::Reply;

struct HttpRequestTest : ::testing::Test {
    HttpSystem& http() { return *engine.engine().GetSystem<HttpSystem>(); }

    // Runs frames until the request is done; a guard, not a measurement: a
    // request the limits fail to stop fails the test instead of hanging it.
    void RunUntilDone(const HttpRequest& request) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request.isDone() && std::chrono::steady_clock::now() < giveUp) {
            engine.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(request.isDone()) << "the request was never cut off";
    }

    std::unique_ptr<HttpRequest> Fetch(const std::string& url) {
        auto request = HttpRequest::Get(url);
        request->Send();
        RunUntilDone(*request);
        return request;
    }

    TestEngine engine;
};

TEST_F(HttpRequestTest, AnAnswerArrivesOnALaterFrameWithItsBody) {
    LoopbackHttpServer server(Reply::Ok, "key-42");
    auto request = HttpRequest::Get(server.origin() + "/get_key.php?getKey=1");
    request->Send();
    EXPECT_FALSE(request->isDone()) << "the send waited for the answer";
    RunUntilDone(*request);
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_FALSE(request->isHttpError());
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "key-42");
    EXPECT_EQ(request->data().size(), 6u);
    EXPECT_EQ(server.requestLines(),
              std::vector<std::string>{"GET /get_key.php?getKey=1 HTTP/1.1"});
}

// An error status is an answer, not a broken network: one request, no retry.
TEST_F(HttpRequestTest, ErrorStatusesAreHttpErrorsAskedOnce) {
    for (const auto& [reply, code] :
         {std::pair{Reply::NotFound, 404L}, {Reply::ServerError, 500L}}) {
        LoopbackHttpServer server(reply);
        const auto request = Fetch(server.origin() + "/get_key.php");
        EXPECT_TRUE(request->isHttpError()) << code;
        EXPECT_FALSE(request->isNetworkError()) << code;
        EXPECT_EQ(request->responseCode(), code);
        EXPECT_EQ(request->error(), "HTTP/" + std::to_string(code));
        EXPECT_EQ(server.requestLines().size(), 1u) << code;
    }
}

// Each way a server can keep the game waiting, cut off by the limit meant for
// it (shortened here so the test is quick).
TEST_F(HttpRequestTest, EveryHoldUpIsCutOffAsANetworkError) {
    http().limits.totalTimeoutMs = 300;
    http().limits.maxBodyBytes = std::size_t{16} * 1024;
    const struct {
        Reply reply;
        const char* expectInError;
    } cases[] = {
        {Reply::Silent, "timed out"},
        {Reply::EndlessBody, "larger than 16384 bytes"},
        // Redirects may only lead to https: a loop over http stops at the first hop.
        {Reply::RedirectToSelf, ""},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server(c.reply);
        const auto request = Fetch(server.origin() + "/start");
        EXPECT_TRUE(request->isNetworkError()) << request->error();
        EXPECT_NE(request->error().find(c.expectInError), std::string::npos) << request->error();
        EXPECT_TRUE(request->text().empty()) << "a cut-off body is not handed on";
        EXPECT_EQ(server.requestLines().size(), 1u) << request->error();
    }
}

TEST_F(HttpRequestTest, OnlyWebAddressesAreFetched) {
    for (const char* url : {"file:///etc/passwd", "FILE:///etc/passwd", "ftp://127.0.0.1/x",
                            "/get_key.php?getKey=1", "", "http:// 127.0.0.1/"}) {
        auto request = HttpRequest::Get(url);
        request->Send();
        engine.Frames(1);
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_TRUE(request->isNetworkError()) << url;
        EXPECT_TRUE(request->text().empty()) << url;
    }
}

TEST_F(HttpRequestTest, ARefusedConnectionFailsAtOnce) {
    const auto request =
        Fetch("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/");
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->error().empty());
}

// Destroying a running request takes it out of the system, which then has
// nothing left to poll.
TEST_F(HttpRequestTest, DroppingARunningRequestCancelsIt) {
    LoopbackHttpServer server(Reply::Silent);
    auto request = HttpRequest::Get(server.origin() + "/");
    request->Send();
    engine.Frames(2);
    ASSERT_EQ(http().activeCount(), 1);
    request.reset();
    EXPECT_EQ(http().activeCount(), 0);
    engine.Frames(2);
}

}  // namespace
