// Numbers and counted phrases in the conventions of the language in use.
#include "platform/text_format.h"

#include "platform/log.h"
#include "tests/support/text_format_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TextFormatTest : ::testing::Test {
    ~TextFormatTest() override { TextFormat::Reset(); }
};

// The cases live beside this file, where the browser's smoke test reads them too.
std::string CasesTable() {
    std::ifstream in(OVELA_TEXT_FORMAT_CASES);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(TextFormatTest, EveryCaseOfTheSharedTableIsWrittenAsListed) {
    // Plural forms by the language's rules (Russian 1, 3, 5, 21), the locale's
    // decimal sign, integers never grouped, selects, quoting and refusals.
    const std::string table = CasesTable();
    ASSERT_FALSE(table.empty());
    LogCapture log;  // the refused patterns are logged; that is the next test's
    for (const std::string& mismatch : TextFormatTable::Mismatches(table))
        ADD_FAILURE() << mismatch;
}

TEST_F(TextFormatTest, AnUnreadablePatternIsShownAsItStandsAndLogged) {
    LogCapture log;
    std::string out;
    const std::vector<TextFormat::Argument> arguments{{"n", "2"}};
    EXPECT_FALSE(TextFormat::AppendMessage(out, "{n, plural, one {x}", arguments));
    EXPECT_EQ(out, "{n, plural, one {x}");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // A tag that is none falls back to English.
    TextFormat::SetLocale("not a tag at all!");
    EXPECT_EQ(TextFormat::Locale(), "en");
}

}  // namespace
