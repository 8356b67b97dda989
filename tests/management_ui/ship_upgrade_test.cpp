// An upgrade row sells levels of one part of the ship for gems.
#include "management_ui/ship_upgrade.h"

#include "management_ui/gem_message.h"
#include "management_ui/gem_view.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Shared by the row and the tests, so that the cases at exactly the price and one gem below follow
// any change to it.
constexpr int kPrice = 120;

// Read by BuildShop while the scene loads, so a test must set it before OpenShop. SetUp puts it
// back to true.
bool withGemMessage = true;

void BuildShop() {
    if (withGemMessage) GameObject::Create("GemMessage").AddComponent<GemMessage>();
    GameObject& gems = GameObject::Create("GemCounter");
    gems.AddComponent<Text>();
    gems.AddComponent<GameView::GemView>();

    GameObject& row = GameObject::Create("Speed row");
    auto& upgrade = row.AddComponent<GameView::ShipUpgrade>();
    upgrade.UpgradeName = "Speed";
    upgrade.price = kPrice;
    upgrade.BuyBtn = GameObject::Create("Buy").AddComponent<Button>();
    auto& bar = GameObject::Create("Level").AddComponent<Slider>();
    // The tests treat 6 as the top level: a row at 5 can be bought once more and is then locked.
    bar.SetMaxValue(6.0f);
    upgrade.slider = bar;
    GameObject& tag = GameObject::Create("PriceTag");
    GameObject& label = GameObject::Create("PriceLabel");
    label.transform().SetParent(&tag.transform(), false);
    label.AddComponent<Text>();
    upgrade.PriceTag = tag;
    // Raising the button's click runs Buy, so the tests take the same path as a tap.
    upgrade.BuyBtn->onClick.AddListener(&upgrade, &GameView::ShipUpgrade::Buy);
}

struct ShipUpgradeTest : ::testing::Test {
    void SetUp() override { withGemMessage = true; }

    // The store is filled before the load because the row takes its level from there when it
    // starts. The key "Speed" must match the row's UpgradeName. The row pointer belongs to the
    // loaded scene, so it is looked up after each load.
    void OpenShop(int gems, int level) {
        store.SetInt("Gems", gems);
        store.SetInt("Speed", level);
        ASSERT_TRUE(engine.LoadScene("Shop"));
        engine.Frames(1);
        row = GameObject::Find("Speed row")->GetComponent<GameView::ShipUpgrade>();
    }
    void Click() {
        row->BuyBtn->onClick.Raise();
        engine.Frames(1);
    }
    static std::string GemText() {
        return GameObject::Find("GemCounter")->GetComponent<Text>()->text;
    }

    TestEngine engine{{{"Shop", &BuildShop}}};
    // Refers into engine, so it has to be declared after it: members are initialised in the order
    // of declaration.
    Prefs& store = engine.prefs();
    GameView::ShipUpgrade* row = nullptr;
};

TEST_F(ShipUpgradeTest, TheRowShowsTheStoredLevelAndThePrice) {
    OpenShop(500, 2);
    EXPECT_EQ(row->currLevel, 2);
    EXPECT_EQ(row->slider->value(), 2.0f);
    EXPECT_TRUE(row->BuyBtn->interactable);
    EXPECT_TRUE(row->PriceTag->activeSelf());
    EXPECT_EQ(row->PriceTag->GetComponentInChildren<Text>()->text, "120");
}

TEST_F(ShipUpgradeTest, ExactlyThePriceBuysALevelAndLeavesNoGems) {
    // The limit is inclusive: 120 gems against a price of 120 leave 0, and the message stays
    // hidden.
    OpenShop(kPrice, 2);
    Click();
    EXPECT_EQ(store.GetInt("Gems"), 0);
    EXPECT_EQ(store.GetInt("Speed"), 3);
    EXPECT_EQ(row->slider->value(), 3.0f);
    EXPECT_EQ(GemText(), "0");
    EXPECT_FALSE(GemMessage::instance->gameObject().activeSelf());
}

TEST_F(ShipUpgradeTest, TooFewGemsShowTheMessageAndSpendNothing) {
    // One gem short, 119 against 120, is the nearest case that must be refused.
    OpenShop(kPrice - 1, 2);
    Click();
    EXPECT_TRUE(GemMessage::instance->gameObject().activeSelf());
    EXPECT_EQ(store.GetInt("Gems"), kPrice - 1);
    EXPECT_EQ(store.GetInt("Speed"), 2);
    EXPECT_EQ(row->currLevel, 2);
}

TEST_F(ShipUpgradeTest, TheLastLevelLocksTheRow) {
    OpenShop(1000, 5);
    Click();
    EXPECT_EQ(store.GetInt("Speed"), 6);
    EXPECT_FALSE(row->BuyBtn->interactable);
    EXPECT_FALSE(row->PriceTag->activeSelf());

    // Asked again anyway (the button is locked, so only code can): nothing is taken.
    row->Buy();
    // Only one price is gone: 1000 - 120 = 880. A second charge would leave 760.
    EXPECT_EQ(store.GetInt("Gems"), 1000 - kPrice);
    EXPECT_EQ(store.GetInt("Speed"), 6);
}

TEST_F(ShipUpgradeTest, ALevelStoredAboveTheTopIsShownAsItIsAndNotSold) {
    // A level of 9 lies above the bar's maximum of 6. It is neither cut down to 6 nor raised to
    // 10, so a stored value survives both the display and a call to Buy.
    OpenShop(1000, 9);
    EXPECT_EQ(row->currLevel, 9);
    EXPECT_FALSE(row->BuyBtn->interactable);
    EXPECT_FALSE(row->PriceTag->activeSelf());
    row->Buy();
    EXPECT_EQ(store.GetInt("Speed"), 9);
    EXPECT_EQ(store.GetInt("Gems"), 1000);
}

TEST_F(ShipUpgradeTest, AnAbsentLevelCountsAsZero) {
    // Does not go through OpenShop, which would store a level and so hide the case of a missing
    // key.
    store.SetInt("Gems", 1000);
    ASSERT_TRUE(engine.LoadScene("Shop"));
    engine.Frames(1);
    row = GameObject::Find("Speed row")->GetComponent<GameView::ShipUpgrade>();
    EXPECT_EQ(row->currLevel, 0);
    Click();
    EXPECT_EQ(store.GetInt("Speed"), 1);
}

TEST_F(ShipUpgradeTest, TooFewGemsWithoutAMessageInTheSceneJustSpendsNothing) {
    // With no GemMessage in the scene its instance is absent, so the refusal at 10 gems must work
    // without one to show.
    withGemMessage = false;
    OpenShop(10, 1);
    Click();
    EXPECT_EQ(store.GetInt("Gems"), 10);
    EXPECT_EQ(store.GetInt("Speed"), 1);
}

}  // namespace
