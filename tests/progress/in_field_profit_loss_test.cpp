/*
 * Exercises the static ledger that holds each company's loss and profit and the number of whales
 * hunted for the last mission. Entries are named by company plus "Loss" or "Profit", and the tests
 * look at them both through the getters and directly in the map. Since that map outlives a test,
 * the fixture resets it before every one. Recording a mission replaces the earlier figures and
 * does not add to them.
 */
#include "progress/in_field_profit_loss.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The entries that must exist even when nothing was booked; the fixture keeps these and erases the
// rest.
const char* const kEntries[] = {"OvelaLoss", "OvelaProfit", "ZOVLoss", "ZOVProfit",
                                "ZOVWhalesHunted"};

// The ledger lives for the whole process, so each test starts from the five
// entries at 0 and nothing else. The money entries are kept in the store too,
// hence the engine.
struct InFieldProfitLossTest : ::testing::Test {
    TestEngine engine;

    // The setters run first, so the known entries exist at 0 even if an earlier test changed them.
    // The erase then drops strays such as the "RivalProfit" that another test adds.
    void SetUp() override {
        for (const char* company : {"Ovela", "ZOV"}) {
            InFieldProfitLoss::SetLoss(company, 0);
            InFieldProfitLoss::SetProfit(company, 0);
        }
        InFieldProfitLoss::SetWhalesHunted(0);
        std::erase_if(InFieldProfitLoss::companyPLInField, [](const auto& entry) {
            for (const char* known : kEntries) {
                if (entry.first == known) return false;
            }
            return true;
        });
    }
};

TEST_F(InFieldProfitLossTest, ReadsGiveZeroForKnownAndUnknownEntries) {
    EXPECT_EQ(InFieldProfitLoss::GetLoss("Ovela"), 0);
    EXPECT_EQ(InFieldProfitLoss::GetProfit("Ovela"), 0);
    EXPECT_EQ(InFieldProfitLoss::GetLoss("ZOV"), 0);
    EXPECT_EQ(InFieldProfitLoss::GetProfit("ZOV"), 0);
    EXPECT_EQ(InFieldProfitLoss::GetWhalesHunted(), 0);
    // An unknown company reads as 0 and, as the next check shows, the lookup must not insert it
    // the way operator[] on a map would.
    EXPECT_EQ(InFieldProfitLoss::GetLoss("Nobody"), 0);
    EXPECT_FALSE(InFieldProfitLoss::companyPLInField.contains("NobodyLoss"))
        << "reading must not add entries";
    for (const char* entry : kEntries) {
        EXPECT_TRUE(InFieldProfitLoss::companyPLInField.contains(entry)) << entry;
    }
}

TEST_F(InFieldProfitLossTest, WritesReplaceAndAddUnknownEntries) {
    InFieldProfitLoss::SetLoss("ZOV", 40);
    InFieldProfitLoss::SetLoss("ZOV", 15);
    EXPECT_EQ(InFieldProfitLoss::GetLoss("ZOV"), 15) << "a second mission replaces the first";

    // Writing, unlike reading, creates the entry, with the name built from company and suffix.
    InFieldProfitLoss::SetProfit("Rival", 7);
    EXPECT_EQ(InFieldProfitLoss::companyPLInField.at("RivalProfit"), 7);
    EXPECT_EQ(InFieldProfitLoss::GetProfit("Rival"), 7);

    InFieldProfitLoss::SetWhalesHunted(3);
    EXPECT_EQ(InFieldProfitLoss::companyPLInField.at("ZOVWhalesHunted"), 3);
}

TEST_F(InFieldProfitLossTest, AMissionBooksLossesAndProfitsForBothSides) {
    // Ovela's loss fits 50 for each of the 3 lost, 150 in all. Its profit is a fifth of the damage
    // plus the 2 treated, 2 + 2 = 4, and the damage of 10 is ZOV's loss in full.
    InFieldProfitLoss::RecordMissionResult(/*damage=*/10, /*treated=*/2, /*lost=*/3);
    EXPECT_EQ(InFieldProfitLoss::GetLoss("Ovela"), 150);
    EXPECT_EQ(InFieldProfitLoss::GetProfit("Ovela"), 4);
    EXPECT_EQ(InFieldProfitLoss::GetLoss("ZOV"), 10);
    EXPECT_EQ(InFieldProfitLoss::GetProfit("ZOV"), 0);
    // The 3 lost whales are not booked as hunted; that count has its own setter.
    EXPECT_EQ(InFieldProfitLoss::GetWhalesHunted(), 0);
}

TEST_F(InFieldProfitLossTest, TheDamageShareIsAFifthTruncated) {
    const struct {
        int damage;
        int share;
    } cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {123, 24}, {1000000, 200000}};
    // There is no reset between cases, so the share for 9 would read 2 instead of 1 if it were
    // added to the one for 5.
    for (const auto& c : cases) {
        InFieldProfitLoss::RecordMissionResult(c.damage, 0, 0);
        EXPECT_EQ(InFieldProfitLoss::GetProfit("Ovela"), c.share) << c.damage;
    }
}

}  // namespace
