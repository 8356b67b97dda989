/*
 * Reads JSON texts into three small records and checks the fields, the return value and the list
 * of problems that come back. Each JsonFields specialisation ties JSON names to member pointers,
 * and ReadJsonText fills a record through them. The records' initialisers matter as much as the
 * texts, since a member that is absent or of the wrong type must keep its starting value. The last
 * test leaves records aside and queries a parsed JsonDocument directly.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Item {
    // Not empty, so a test can tell an untouched key from one that was read as an empty text.
    std::string key = "none";
    std::string value;
};

struct Upgrade {
    std::string name;
    int price = 10;
    float speed = 1.5f;
    bool owned = false;
    std::uint64_t serial = 0;
};

struct Catalogue {
    std::string language = "English";
    std::vector<Item> items;
    std::vector<std::vector<int>> grid;
    Upgrade featured;
};

}  // namespace

// A specialisation must be declared in a namespace that encloses its template, so the unnamed
// namespace closes above and reopens after the three of them. They also have to precede the first
// ReadJsonText call that uses them.
template <>
struct JsonFields<Item> {
    static constexpr auto members =
        std::make_tuple(JsonMember("key", &Item::key), JsonMember("value", &Item::value));
};

template <>
struct JsonFields<Upgrade> {
    static constexpr auto members =
        std::make_tuple(JsonMember("name", &Upgrade::name), JsonMember("price", &Upgrade::price),
                        JsonMember("speed", &Upgrade::speed), JsonMember("owned", &Upgrade::owned),
                        JsonMember("serial", &Upgrade::serial));
};

template <>
struct JsonFields<Catalogue> {
    static constexpr auto members = std::make_tuple(
        JsonMember("language", &Catalogue::language), JsonMember("items", &Catalogue::items),
        JsonMember("grid", &Catalogue::grid), JsonMember("featured", &Catalogue::featured));
};

namespace {

TEST(JsonTest, RecordsKeepDefaultsForAbsentMembersAndIgnoreUnknownOnes) {
    Catalogue catalogue;
    JsonReport report;
    ASSERT_TRUE(ReadJsonText(R"({
        "items": [{"key": "Play", "value": "Spielen"}, {"value": "no key"}],
        "grid": [[1, 2], [], [3]],
        "featured": {"name": "Armor", "owned": true, "serial": 9007199254740993},
        "comment": "not a member of the record"
    })",
                             catalogue, report));
    EXPECT_TRUE(report.problems.empty());
    EXPECT_EQ(catalogue.language, "English");
    ASSERT_EQ(catalogue.items.size(), 2u);
    EXPECT_EQ(catalogue.items[0].value, "Spielen");
    // The second element gives only a value, so its key comes from the initialiser of Item.
    EXPECT_EQ(catalogue.items[1].key, "none");
    EXPECT_EQ(catalogue.grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
    EXPECT_EQ(catalogue.featured.name, "Armor");
    EXPECT_EQ(catalogue.featured.price, 10);
    EXPECT_TRUE(catalogue.featured.owned);
    // Past 2^53, where a trip through double would lose the last digit.
    EXPECT_EQ(catalogue.featured.serial, 9007199254740993u);
}

TEST(JsonTest, WrongTypesAreReportedAndKeepTheDefault) {
    Upgrade upgrade;
    JsonReport report;
    // True although all five members are wrong: the return value tells whether the text parsed,
    // while wrong types go to the report alone.
    ASSERT_TRUE(
        ReadJsonText(R"({"name": 7, "price": 2.5, "speed": "fast", "owned": 1, "serial": -1})",
                     upgrade, report));
    EXPECT_EQ(upgrade.name, "");
    EXPECT_EQ(upgrade.price, 10);
    EXPECT_EQ(upgrade.speed, 1.5f);
    EXPECT_FALSE(upgrade.owned);
    EXPECT_EQ(upgrade.serial, 0u);  // out of an unsigned field's range
    EXPECT_EQ(report.problems, (std::vector<std::string>{
                                   "name: expected a text", "price: expected an integer in range",
                                   "speed: expected a number", "owned: expected true or false",
                                   "serial: expected an integer in range"}));

    // Whole numbers written with a fraction part count as integers; a huge one
    // does not fit an int.
    report.problems.clear();
    ASSERT_TRUE(ReadJsonText(R"({"price": 18.0, "speed": 2})", upgrade, report));
    EXPECT_EQ(upgrade.price, 18);
    EXPECT_EQ(upgrade.speed, 2.0f);
    // 4294967296 is 2^32, so cutting it down to 32 bits would store 0. The price must stay at 18,
    // the value left by the read before, since the record is reused.
    ASSERT_TRUE(ReadJsonText(R"({"price": 4294967296})", upgrade, report));
    EXPECT_EQ(upgrade.price, 18);
    EXPECT_EQ(report.problems.size(), 1u);
}

TEST(JsonTest, NestedProblemsNameTheirPlace) {
    Catalogue catalogue;
    JsonReport report;
    ASSERT_TRUE(ReadJsonText(R"({"items": [{"key": 1}, "x"], "grid": [[1, "a"]], "featured": []})",
                             catalogue, report));
    // A path joins record members with dots and adds one bracketed index per vector level:
    // grid[0][1] is the second entry of the first row.
    EXPECT_EQ(report.problems,
              (std::vector<std::string>{
                  "items[0].key: expected a text", "items[1]: expected an object",
                  "grid[0][1]: expected an integer in range", "featured: expected an object"}));
    // The rejected "x" still takes up a slot, holding a default Item, so positions in the vector
    // keep matching those in the text.
    ASSERT_EQ(catalogue.items.size(), 2u);
    EXPECT_EQ(catalogue.items[1].key, "none");
}

TEST(JsonTest, TextThatIsNotJsonIsReportedNotThrown) {
    // The fifth text holds bytes that are not valid UTF-8, and the last is a complete object
    // followed by more text; both count as parse errors.
    for (const char* text : {"", "{", "{\"key\": }", "[1, 2", "\"\xff\xfe\"", "{} trailing"}) {
        Catalogue catalogue;
        JsonReport report;
        EXPECT_FALSE(ReadJsonText(text, catalogue, report)) << text;
        ASSERT_EQ(report.problems.size(), 1u) << text;
        EXPECT_NE(report.problems[0].find("parse error"), std::string::npos) << report.problems[0];
        EXPECT_EQ(catalogue.language, "English");
    }
    const JsonDocument broken = JsonDocument::Parse("nope");
    EXPECT_FALSE(broken.ok());
    EXPECT_FALSE(broken.root().exists());
    // Indexing a value that does not exist gives another such value, so lookups can be chained and
    // checked once at the end.
    EXPECT_FALSE(broken.root()["any"].exists());
    EXPECT_EQ(broken.root().size(), 0u);
}

TEST(JsonTest, ValuesAnswerOnlyForTheirOwnType) {
    const JsonDocument document = JsonDocument::Parse(R"({"n": 3, "list": [true, null]})");
    ASSERT_TRUE(document.ok());
    const JsonValue root = document.root();
    EXPECT_EQ(root["n"].AsInt(), 3);
    EXPECT_EQ(root["n"].AsNumber(), 3.0);
    EXPECT_FALSE(root["n"].AsString());
    EXPECT_FALSE(root["n"]["deeper"].exists());
    EXPECT_EQ(root["list"].size(), 2u);
    EXPECT_EQ(root["list"].at(0).AsBool(), true);
    // The null is an element that exists but has no bool to give; index 2 is past the end and does
    // not exist.
    EXPECT_TRUE(root["list"].at(1).exists());
    EXPECT_FALSE(root["list"].at(1).AsBool());
    EXPECT_FALSE(root["list"].at(2).exists());
}

}  // namespace
