// The map and its screens played without a pointer: Tab walks every button a
// tap could reach in reading order, the arrows go the way they point, Enter
// presses, and nothing hidden or under a dialog is ever focused.
#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "tests/scenario/authored_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace authored_map;

struct FocusOrderTest : AuthoredMapTest {
    FocusNavigator& focus() { return Engine::Current().GetSystem<UiSystem>()->focus(); }

    void Press(const char* control) {
        Input::SetButtonDown(control);
        engine.Frames(1);
        Input::SetButtonUp(control);
        engine.Frames(1);
    }

    std::string Focused() {
        const Button* button = focus().focus();
        return button ? button->gameObject().name() : "<none>";
    }

    // Tab from the first press round the whole screen, back to where it started.
    std::vector<std::string> TabRound() {
        std::vector<std::string> seen;
        Press(InputNames::MenuNext);  // shows the ring where the focus is
        const std::string first = Focused();
        for (int i = 0; i < 80; ++i) {
            seen.push_back(Focused());
            Press(InputNames::MenuNext);
            if (Focused() == first) break;
        }
        return seen;
    }

    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(FocusOrderTest, TabReachesEveryLandOceanAndBarButtonOfTheMapInReadingOrder) {
    OpenMap();
    engine.Frames(kDoorFrames);
    const std::vector<std::string> round = TabRound();
    for (const char* name :
         {"UpgradesBtn", "OptionsBtn", "NorthAmerica", "SouthAmerica", "Europe", "Africa",
          "NorthAsia", "SouthAsia", "EastAsia", "Oceania", "NorthAtlantic", "SouthAtlantic",
          "IndianOcean", "NorthPacific", "SouthPacific", "SouthernOcean"}) {
        EXPECT_TRUE(Has(round, name)) << name;
    }
    EXPECT_EQ(std::set<std::string>(round.begin(), round.end()).size(), round.size())
        << "each once";
    EXPECT_EQ(round.front(), "UpgradesBtn") << "the top row first";
    // Enter presses the focused land, as a tap would.
    while (Focused() != "Oceania") Press(InputNames::MenuNext);
    Press(InputNames::Submit);
    EXPECT_NE(Active("Action0"), nullptr) << "Oceania's actions show";
}

TEST_F(FocusOrderTest, TheArrowsGoTheWayTheyPoint) {
    OpenMap();
    engine.Frames(kDoorFrames);
    Press(InputNames::MenuRight);  // the first press shows the ring only
    ASSERT_EQ(Focused(), "UpgradesBtn");
    Press(InputNames::MenuRight);
    EXPECT_EQ(Focused(), "OptionsBtn");
    Press(InputNames::MenuLeft);
    EXPECT_EQ(Focused(), "UpgradesBtn");
    const float top = FocusCentre(*focus().focus()).y;
    Press(InputNames::MenuDown);
    const float below = FocusCentre(*focus().focus()).y;
    EXPECT_LT(below, top);
    Press(InputNames::MenuUp);
    EXPECT_GT(FocusCentre(*focus().focus()).y, below);
}

// Each screen's buttons, and only those: a dialog's cover keeps the map's
// buttons out of reach, and the focus starts on the screen's main action.
TEST_F(FocusOrderTest, EachScreenIsWalkedWholeAndNothingBehindItIsReached) {
    OpenMap();
    engine.Frames(kDoorFrames);

    Tap(engine, "OptionsBtn");
    Tap(engine, "SettingsBtn");
    engine.Frames(1);
    std::vector<std::string> settings = TabRound();
    for (const char* name : {"SettingsTabGeneral", "SettingsTabShip", "SettingsTabGuns",
                             "SettingsTabMenus", "MasterVolumeDown", "MasterVolumeUp", "TextSizeUp",
                             "PauseInBackgroundUp", "CloseSettingsBtn"}) {
        EXPECT_TRUE(Has(settings, name)) << name;
    }
    EXPECT_FALSE(Has(settings, "UpgradesBtn")) << "the map behind is out of reach";
    EXPECT_FALSE(Has(settings, "ControlDirKey")) << "a hidden page is out of reach";
    EXPECT_EQ(Focused(), "CloseSettingsBtn") << "the main action";
    while (Focused() != "SettingsTabShip") Press(InputNames::MenuNext);
    Press(InputNames::Submit);
    settings = TabRound();
    for (const char* name : {"ControlSteerUpKey", "ControlSteerUpPad", "ControlSeaPausePad",
                             "SettingsPageShipReset"}) {
        EXPECT_TRUE(Has(settings, name)) << name;
    }
    Press(InputNames::Cancel);
    EXPECT_EQ(Active("SettingsPanel"), nullptr);

    Tap(engine, "UpgradesBtn");
    engine.Frames(kDoorFrames);
    const std::vector<std::string> upgrades = TabRound();
    EXPECT_TRUE(Has(upgrades, "CloseUpgradesBtn"));
    EXPECT_GE(std::count_if(upgrades.begin(), upgrades.end(),
                            [](const std::string& n) { return n.ends_with("Buy"); }),
              7)
        << "every part's buy button";
    EXPECT_FALSE(Has(upgrades, "OptionsBtn"));
}

}  // namespace
