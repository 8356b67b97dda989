// The whole game played from a first launch by the campaign player, on a
// few seeds: through the language choice, the opening and every tutorial,
// to a victory within the cap with no stretch in which nothing could be
// done, and the same seed plays the same missions again.
#include "app/campaign_player.h"
#include "app/sim_session.h"
#include "platform/prefs.h"
#include "progress/store_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

CampaignRun PlayCampaign(std::uint32_t seed) {
    SimSession::Setup setup;
    setup.scene.clear();     // the splash, where a launch starts
    setup.language.clear();  // nothing chosen yet: the language buttons wait
    setup.seed = seed;
    setup.fixedClockStart = SystemTime{std::chrono::seconds{1772366400}};
    SimSession session(setup, MakeMemoryPrefs());
    if (!session.Start()) return {};
    CampaignPlayer::Setup play;
    play.seed = seed;
    return CampaignPlayer(session, play).Play();
}

bool Reached(const CampaignRun& run, const std::string& what, const std::string& detail = {}) {
    return std::any_of(run.milestones.begin(), run.milestones.end(), [&](const auto& milestone) {
        return milestone.what == what && (detail.empty() || milestone.detail == detail);
    });
}

TEST(CampaignTest, EverySeedIsWonFromAFirstLaunchThroughEveryTutorialWithoutADeadEnd) {
    for (const std::uint32_t seed : {201u, 202u}) {
        SCOPED_TRACE(seed);
        const CampaignRun run = PlayCampaign(seed);
        EXPECT_EQ(run.outcome, "victory");
        EXPECT_LT(run.seconds, 40.0 * 3600.0);
        EXPECT_TRUE(run.deadEnds.empty());
        EXPECT_TRUE(Reached(run, "language", "English"));
        for (const char* tutorial :
             {StoreKeys::ManagementTutorialDone, StoreKeys::AmbassadorTutorialDone,
              StoreKeys::GameplayTutorialDone}) {
            EXPECT_TRUE(Reached(run, "tutorial", tutorial)) << tutorial;
        }
        EXPECT_GE(run.missions.size(), 5u);
        EXPECT_GE(run.economy.size(), static_cast<std::size_t>(run.seconds / 60.0));
        for (const CampaignMission& mission : run.missions) {
            EXPECT_TRUE(mission.decided) << mission.scene;
            EXPECT_FALSE(mission.ocean.empty()) << mission.scene;
        }
    }
}

TEST(CampaignTest, TheSameSeedPlaysTheSameMissions) {
    const CampaignRun first = PlayCampaign(203);
    const CampaignRun again = PlayCampaign(203);
    ASSERT_FALSE(first.missions.empty());
    EXPECT_EQ(first.missionChain, again.missionChain);
    EXPECT_EQ(first.seconds, again.seconds);
}

}  // namespace
