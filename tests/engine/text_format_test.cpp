// Numbers and counted phrases in the conventions of the language in use.
#include "platform/text_format.h"

#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TextFormatTest : ::testing::Test {
    ~TextFormatTest() override { TextFormat::Reset(); }

    static std::string Message(std::string_view pattern,
                               std::vector<TextFormat::Argument> arguments) {
        std::string out;
        EXPECT_TRUE(TextFormat::AppendMessage(out, pattern, arguments)) << pattern;
        return out;
    }
};

constexpr const char* kRussianWhales =
    "{count, plural, one {# кит} few {# кита} many {# китов} other {# кита}}";
constexpr const char* kEnglishWhales = "{n, plural, one {# whale} other {# whales}}";
constexpr const char* kSpanishGems = "has ganado {gems, plural, one {# gema} other {# gemas}}";

TEST_F(TextFormatTest, PluralFormsFollowTheLanguagesRules) {
    struct Case {
        const char* locale;
        const char* pattern;
        const char* name;
        const char* count;
        const char* expected;
    };
    const Case cases[] = {
        {"ru", kRussianWhales, "count", "1", "1 кит"},
        {"ru", kRussianWhales, "count", "2", "2 кита"},
        {"ru", kRussianWhales, "count", "4", "4 кита"},
        {"ru", kRussianWhales, "count", "5", "5 китов"},
        {"ru", kRussianWhales, "count", "11", "11 китов"},
        {"ru", kRussianWhales, "count", "21", "21 кит"},
        {"ru", kRussianWhales, "count", "22", "22 кита"},
        {"ru", kRussianWhales, "count", "1.5", "1,5 кита"},
        {"es-ES", kSpanishGems, "gems", "1", "has ganado 1 gema"},
        {"es-ES", kSpanishGems, "gems", "0", "has ganado 0 gemas"},
        {"es-ES", kSpanishGems, "gems", "12000", "has ganado 12.000 gemas"},
        {"en", kEnglishWhales, "n", "1", "1 whale"},
        {"en", kEnglishWhales, "n", "1200", "1,200 whales"},
    };
    for (const Case& row : cases) {
        TextFormat::SetLocale(row.locale);
        EXPECT_EQ(Message(row.pattern, {{row.name, row.count}}), row.expected)
            << row.locale << " " << row.count;
    }
}

TEST_F(TextFormatTest, NumbersTakeTheLocalesDecimalSignAndAreNeverGrouped) {
    struct Case {
        const char* locale;
        double value;
        const char* number;
        const char* integer;  // of 80000
    };
    const Case cases[] = {
        {"en", 33.333332061767578, "33.33333", "80000"},
        {"ru", 33.333332061767578, "33,33333", "80000"},
        {"es-ES", 33.333332061767578, "33,33333", "80000"},
        {"", 25.0, "25", "80000"},
    };
    for (const Case& row : cases) {
        TextFormat::SetLocale(row.locale);
        EXPECT_EQ(TextFormat::Number(row.value, 7), row.number) << row.locale;
        EXPECT_EQ(TextFormat::Integer(80000), row.integer) << row.locale;
    }
    // Only a value that is a number whole becomes one.
    TextFormat::SetLocale("ru");
    std::string out;
    EXPECT_TRUE(TextFormat::AppendIfNumber(out, "-2.5"));
    for (const char* text : {"4:59", "Africa", "", "1e5", "inf", "-", "3 "}) {
        EXPECT_FALSE(TextFormat::AppendIfNumber(out, text)) << text;
    }
    EXPECT_EQ(out, "-2,5");
}

TEST_F(TextFormatTest, OnlyAFormattedArgumentMakesATextAPattern) {
    struct Case {
        const char* text;
        bool pattern;
    };
    const Case cases[] = {
        {"{gems, plural, one {# gem} other {# gems}}", true},
        {"{ n , number}", true},
        {"{land} banned, {gems} gems", false},
        {"a stray {, and a comma", false},
        {"plain", false},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(TextFormat::HasFormattedArgument(row.text), row.pattern) << row.text;
    }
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
