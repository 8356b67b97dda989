/*
 * Checks which addresses Browser::OpenURL passes on, how refusals are logged, the command that
 * opens a page, and the quit flag. The recording backend keeps the accepted addresses, so no
 * browser starts, and a LogCapture collects the warnings for the rest.
 */
#include "engine/core/engine.h"
#include "engine/services/browser_recording_backend.h"
#include "engine/services/browser_system.h"
#include "engine/services/browser_url.h"
#include "platform/device.h"
#include "platform/log.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Addresses = std::vector<std::string>;

struct BrowserTest : ::testing::Test {
    TestEngine engine;
    RecordingBrowserBackend& browser = *engine.engine().GetSystem<BrowserSystem>()->recording();
};

TEST_F(BrowserTest, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "http://",
        "https://",
        " https://x",
        "https://x ",
        "https://ovela.example.org/a b",
        "https://ovela.example.org/\n--new-window",
        "https:/ovela.example.org",
        "ftp://ovela.example.org",
        "mailto:ranger@ovela.example.org",
        "https://user@:443/",
        "https://[/x",
        "",
        "-https://x",
    };
    for (const char* url : refused) {
        // A fresh capture for each address ties the single warning to that address.
        LogCapture log;
        Browser::OpenURL(url);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << url;
    }
    EXPECT_TRUE(browser.opened().empty());

    const char* accepted[] = {"https://ovela.example.org/about", "HTTP://ovela.example.org",
                              "https://x", "http://[::1]:8080/a?b#c", "HtTpS://x.y/%20"};
    for (const char* url : accepted) Browser::OpenURL(url);
    // Order and spelling must match exactly: an upper-case scheme is accepted but not rewritten.
    EXPECT_EQ(browser.opened(), (Addresses{std::begin(accepted), std::end(accepted)}));
}

TEST_F(BrowserTest, ARefusalQuotesTheAddressWithoutItsControlCharacters) {
    LogCapture log;
    Browser::OpenURL("file:///x\x1b[2J");
    // The log holds the escape character as four visible characters, a backslash and x1b, so
    // printing the line cannot control a terminal.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("file:///x\\x1b[2J"), std::string::npos);
}

TEST_F(BrowserTest, ARefusedHugeAddressIsQuotedOnlyByItsStart) {
    LogCapture log;
    // 11 characters of scheme plus 200,000 make the 200011 reported. The quoted part must hold
    // fewer than 200 of the letters, and the whole line stays under 400.
    const std::string huge = "javascript:" + std::string(200'000, 'a');
    Browser::OpenURL(huge);
    ASSERT_EQ(log.entries().size(), 1u);
    const std::string& line = log.entries()[0].text;
    EXPECT_NE(line.find("javascript:aaa"), std::string::npos);
    EXPECT_EQ(line.find(std::string(200, 'a')), std::string::npos);
    EXPECT_NE(line.find("200011 characters"), std::string::npos) << line;
    EXPECT_LT(line.size(), 400u);
}

TEST(BrowserCommandTest, TheAddressIsOneArgumentAfterTheProgram) {
    // Quotes, semicolons and dollar signs mean nothing without a shell.
    const std::string url = "https://ovela.example.org/?q='a';$(rm -rf x)";
    // The whole address stays one element, unquoted and unsplit.
    EXPECT_EQ(BrowserCommand(url), (std::vector<std::string>{"xdg-open", url}));
}

TEST(ApplicationTest, QuitIsAFlagForTheAppsLoopAndEachEngineStartsWithout) {
    {
        // The inner scope ends this engine before the next one is built. The flag is read through
        // static calls, so it would carry over if nothing cleared it in between.
        TestEngine engine;
        EXPECT_FALSE(Application::quitRequested());
        Application::Quit();
        EXPECT_TRUE(Application::quitRequested());
        engine.Frames(1);  // the frame finishes; the app decides when to stop
        EXPECT_TRUE(Application::quitRequested());
    }
    TestEngine next;
    EXPECT_FALSE(Application::quitRequested());
}

}  // namespace
