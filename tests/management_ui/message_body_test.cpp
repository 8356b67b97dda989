// How a message's placeholders take their values.
#include "management_ui/message_body.h"

#include "platform/game_object.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageBodyFillIn, ReplacesEveryNamedPlaceholderAndLeavesTheRest) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{land} banned you for {gems} gems", "Africa banned you for 12 gems"},
        {"{gems} and {gems} again", "12 and 12 again"},
        {"no placeholders", "no placeholders"},
        {"{unknown} stays, {land} goes", "{unknown} stays, Africa goes"},
        {"an open {brace", "an open {brace"},
        {"a stray { before {land}", "a stray { before Africa"},
        {"{land}{gems}", "Africa12"},
        {"", ""},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(MessageBody::FillIn(row.text, {{"land", "Africa"}, {"gems", "12"}}), row.expected)
            << row.text;
    }
    // A value is put in as it is, never searched for placeholders itself.
    EXPECT_EQ(MessageBody::FillIn("{land}: {gems}", {{"land", "{gems}"}, {"gems", "3"}}),
              "{gems}: 3");
}

TEST(MessageBodyFillIn, CountsChooseTheirFormAndNumbersAreWrittenForTheLanguage) {
    struct Case {
        const char* locale;
        const char* text;
        const char* gems;
        const char* expected;
    };
    constexpr const char* kRussian =
        "Вы получили {gems, plural, one {# кристалл} few {# кристалла} many {# кристаллов} "
        "other {# кристалла}} в {land}";
    const Case cases[] = {
        {"ru", kRussian, "1", "Вы получили 1 кристалл в Африке"},
        {"ru", kRussian, "3", "Вы получили 3 кристалла в Африке"},
        {"ru", kRussian, "25", "Вы получили 25 кристаллов в Африке"},
        // A plain placeholder's number takes the language's decimal sign all
        // the same, and whole numbers stay plain digits, never grouped.
        {"ru", "{land}: {gems}", "2.5", "Африке: 2,5"},
        {"es-ES", "{land}: {gems}", "2.5", "Африке: 2,5"},
        {"en", "{land}: {gems}", "2.5", "Африке: 2.5"},
        {"ru", "{land}: {gems}", "12000", "Африке: 12000"},
        {"en", "{land}: {gems}", "4:59", "Африке: 4:59"},
    };
    for (const Case& row : cases) {
        TextFormat::SetLocale(row.locale);
        EXPECT_EQ(MessageBody::FillIn(row.text, {{"land", "Африке"}, {"gems", row.gems}}),
                  row.expected)
            << row.locale << " " << row.gems;
    }
    TextFormat::Reset();
}

TEST(MessageBodyFill, EachFillReplacesTheValuesBefore) {
    TestEngine engine;
    GameObject& label = GameObject::Create("label");
    auto& text = label.AddComponent<Text>();
    auto& message = label.AddComponent<MessageBody>();
    message.body = text;

    text.text = "{time} left of {total}";
    message.Fill({{"time", "4:59"}, {"total", "5:00"}});
    EXPECT_EQ(text.text, "4:59 left of 5:00");

    // The language text written afresh, then fewer values than before: the
    // dropped one is no longer known.
    text.text = "{time} left of {total}";
    message.Fill({{"time", "4:58"}});
    EXPECT_EQ(text.text, "4:58 left of {total}");

    // A rewrite between fills is filled in again by the next frame.
    text.text = "{time} to go";
    engine.Frames(1);
    EXPECT_EQ(text.text, "4:58 to go");
}

}  // namespace
