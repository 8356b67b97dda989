#include "platform/data_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lines as a designer counts them, comments and blank lines included; a
// number at a line's end is on its own line, not the next (the parser reads
// one character past a number).
constexpr const char* kText = R"(// a comment before the top
{
  "name": "Ocean 1",   /* a comment after a value */
  "size": 400,

  "pods": [
    {"whales": 3},
    {
      "whales":
        0
    }
  ],
  "heading": "north"
})";

TEST(DataFileTest, FieldsKnowTheirLinesThroughCommentsAndLineBreaks) {
    auto file = DataFile::FromText("oceans/ocean_1.json", kText);
    ASSERT_TRUE(file->problems().empty()) << file->problems().front();
    DataField top = file->top();
    EXPECT_EQ(top["name"].line(), 3);
    EXPECT_EQ(top["size"].line(), 4);
    const std::vector<DataField> pods = top["pods"].Elements();
    ASSERT_EQ(pods.size(), 2u);
    EXPECT_EQ(pods[0].line(), 7);
    EXPECT_EQ(pods[1].line(), 8);
    EXPECT_EQ(pods[1]["whales"].line(), 10);
    EXPECT_EQ(pods[1]["whales"].path(), "pods[1].whales");
    EXPECT_EQ(top["name"].Text(), "Ocean 1");
    EXPECT_EQ(top["size"].Number(100.0f, 2000.0f), 400.0f);
    EXPECT_TRUE(file->problems().empty());
}

// Each wrong field is noted once, with the file, its line (its object's when
// it is missing) and its path, and reading goes on to find the rest.
TEST(DataFileTest, EveryProblemNamesTheFileTheLineAndTheField) {
    auto file = DataFile::FromText("oceans/ocean_1.json", kText);
    DataField top = file->top();
    const std::vector<DataField> pods = top["pods"].Elements();
    ASSERT_EQ(pods.size(), 2u);
    pods[1]["whales"].Integer(1, 8);
    top["heading"].Number(0.0f, 360.0f);
    top["size"].Number(100.0f, 300.0f);
    top["islands"].Elements();
    top["name"].Elements();
    top["pods"].Elements(3);
    pods[0]["route"].Text();
    top["name"].Problem("no ocean has this name");
    const std::vector<std::string> expected = {
        "oceans/ocean_1.json:10: pods[1].whales: 0 is below the least, 1",
        "oceans/ocean_1.json:13: heading: expected a number",
        "oceans/ocean_1.json:4: size: 400 is above the most, 300",
        "oceans/ocean_1.json:2: islands: missing",
        "oceans/ocean_1.json:3: name: expected a list in [ ]",
        "oceans/ocean_1.json:6: pods: has 2 entries, fewer than the least, 3",
        "oceans/ocean_1.json:7: pods[0].route: missing",
        "oceans/ocean_1.json:3: name: no ocean has this name",
    };
    EXPECT_EQ(file->problems(), expected);
}

TEST(DataFileTest, TextThatIsNoJsonIsOneProblemWithTheParsersPlace) {
    auto file = DataFile::FromText("vessels/escort.json", "{\n  \"hull\": [1, 2,\n}");
    ASSERT_EQ(file->problems().size(), 1u);
    EXPECT_EQ(file->problems()[0].rfind("vessels/escort.json: (file): ", 0), 0u)
        << file->problems()[0];
    EXPECT_NE(file->problems()[0].find("line 3"), std::string::npos) << file->problems()[0];
    EXPECT_FALSE(file->top().exists());
}

}  // namespace
