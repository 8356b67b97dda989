/*
 * Runs a small scene holding the ValuesInitializer component and checks which starting values it
 * puts into the store. Whether to seed depends on the Gems key being present, not on its value.
 * The store belongs to the engine and survives a reload of the scene, which lets one test run the
 * scene twice.
 */
#include "progress/values_initializer.h"

#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "progress/global_functions.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

void BuildSeeding() { GameObject::Create("ValuesInitializer").AddComponent<ValuesInitializer>(); }

struct ValuesInitializerTest : ::testing::Test {
    // The scene is registered by name with its build function, so loading "Seeding" creates the
    // component afresh each time.
    TestEngine engine{{{"Seeding", &BuildSeeding}}};
    Prefs& store = engine.prefs();

    // The frame after loading lets the component start before the store is checked.
    void RunScene() {
        ASSERT_TRUE(engine.LoadScene("Seeding"));
        engine.Frames(1);
    }
};

TEST_F(ValuesInitializerTest, AFreshStoreGetsGemsTheFirstGunLevelsAndTheStartOfPlay) {
    RunScene();
    EXPECT_EQ(store.FindInt("Gems"), 1000);
    for (const char* gun : {"Main Cannon", "Side Cannons", "Rear Cannons"}) {
        EXPECT_EQ(store.FindInt(gun), 1) << gun;
    }
    EXPECT_NEAR(GlobalFunctions::GetRemainingTime("GameStartTime"), 0.0f, 1.0f);
    // Gems, three guns and the start stamp make five; any further seeded key fails here.
    EXPECT_EQ(store.Entries().size(), 5u);
}

TEST_F(ValuesInitializerTest, APlayerWithNoGemsLeftIsNotSeededAgain) {
    // The 0 is stored before the scene runs, and the missing keys below show that seeding is
    // skipped as a whole, not key by key.
    store.SetInt("Gems", 0);
    store.SetInt("Main Cannon", 4);
    RunScene();
    EXPECT_EQ(store.FindInt("Gems"), 0);
    EXPECT_EQ(store.FindInt("Main Cannon"), 4);
    EXPECT_FALSE(store.HasKey("Side Cannons"));
    EXPECT_FALSE(store.HasKey("GameStartTime"));
}

TEST_F(ValuesInitializerTest, AWipedStoreIsSeededOnTheNextRun) {
    RunScene();
    store.SetInt("Gems", 3);
    store.DeleteAll();
    // Two hours pass, so a start stamp left from the first run would read 7200 s and miss the
    // tolerance of 1 s.
    engine.AdvanceWallClock(7200.0);
    RunScene();
    EXPECT_EQ(store.FindInt("Gems"), 1000);
    EXPECT_NEAR(GlobalFunctions::GetRemainingTime("GameStartTime"), 0.0f, 1.0f)
        << "a wiped store starts play again";
}

}  // namespace
