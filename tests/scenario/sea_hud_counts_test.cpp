// The sea HUD's whaler count in "Ocean 1" as the mission runs: the whalers at
// sea and those still to come, the same number once all have come, and one
// fewer with each sunk.
#include "app/sim_script.h"
#include "app/sim_session.h"
#include "mission/health.h"
#include "mission/whaler_ai.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "progress/store_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string Shown() {
    const GameObject* count = GameObject::Find("WhalersCount");
    const Text* text = count ? count->GetComponent<Text>() : nullptr;
    return text ? text->text : "(no count)";
}

std::vector<Brinora::WhalerAI*> WhalersAtSea() {
    std::vector<Brinora::WhalerAI*> whalers;
    GameObject::FindObjectsOfType(whalers);
    return whalers;
}

TEST(SeaHudCountsTest, TheWhalerCountIsEveryWhalerStillToSinkFromBeforeAllHaveCome) {
    SimSession::Setup setup;
    setup.scene = "Ocean 1";
    setup.frameSeconds = 0.02;
    setup.seed = 1;
    auto prefs = MakeMemoryPrefs();
    prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);
    SimSession session(setup, std::move(prefs));
    ASSERT_TRUE(session.Start());
    const auto play = [&](const char* script) {
        std::string error;
        const auto steps = ParseSimScript(script, error);
        ASSERT_TRUE(steps) << error;
        for (const SimStep& step : *steps) ASSERT_TRUE(session.Apply(step, error)) << error;
    };

    play("wait 1");
    ASSERT_EQ(WhalersAtSea().size(), 1u) << "the second whaler comes later in this ocean";
    EXPECT_EQ(Shown(), "2");
    play("wait 50");
    const std::vector<Brinora::WhalerAI*> whalers = WhalersAtSea();
    ASSERT_EQ(whalers.size(), 2u);
    EXPECT_EQ(Shown(), "2");
    whalers.front()->GetComponent<Health>()->Die();
    play("wait 0.1");
    EXPECT_EQ(Shown(), "1");
}

}  // namespace
