// Every ocean, however it is played, ends: the scripted player, nobody at
// the controls and a ship held full ahead each reach a decision within
// twenty minutes of play, on more than one seed. A whaler counted present
// but gone, a hunt that can never fire, a hull drifting off the mesh or a
// player's ship caught on a shore would leave a run undecided here.
#include "app/assumed_upgrades.h"
#include "app/sea_bot.h"
#include "app/sim_script.h"
#include "app/sim_session.h"
#include "mission/game_manager.h"
#include "platform/prefs.h"
#include "progress/store_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace {

constexpr long long kTwentyMinutes = 20 * 60 * 50;  // frames of 0.02 s
constexpr std::uint32_t kSeeds[] = {11, 12, 13};

enum class Player { Scripted, Idle, ForwardOnly };

BotRun Play(const std::string& scene, Player player, std::uint32_t seed) {
    SimSession::Setup setup;
    setup.scene = scene;
    setup.frameSeconds = 0.02;
    setup.seed = seed;
    setup.fixedClockStart = SystemTime{std::chrono::seconds{1772366400}};
    auto prefs = MakeMemoryPrefs();
    prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);
    WriteAssumedUpgrades(*prefs, scene);
    SimSession session(setup, std::move(prefs));
    if (!session.Start()) return {};
    switch (player) {
        case Player::Scripted:
            return PlayWithBot(session, kTwentyMinutes, seed);
        case Player::Idle:
            return PlayIdle(session, kTwentyMinutes);
        case Player::ForwardOnly:
            break;
    }
    std::string error;
    const auto ahead = ParseSimScript("axis Vertical 1", error);
    if (!ahead || !session.Apply(ahead->front(), error)) {
        ADD_FAILURE() << error;
        return {};
    }
    return PlayIdle(session, kTwentyMinutes);
}

class EveryMissionEnds : public ::testing::TestWithParam<std::tuple<int, Player>> {};

TEST_P(EveryMissionEnds, WithinTwentyMinutesOfPlayOnEverySeed) {
    const std::string scene = "Ocean " + std::to_string(std::get<0>(GetParam()));
    for (const std::uint32_t seed : kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const BotRun run = Play(scene, std::get<1>(GetParam()), seed);
        ASSERT_TRUE(run.decided) << scene << " undecided after " << run.seconds << " s";
        EXPECT_NE(run.rule, MissionRule::Undecided);
        EXPECT_LE(run.seconds, 20.0 * 60.0);
    }
}

std::string RunName(const ::testing::TestParamInfo<std::tuple<int, Player>>& run) {
    static constexpr const char* kPlayers[] = {"Scripted", "Idle", "ForwardOnly"};
    return "Ocean" + std::to_string(std::get<0>(run.param)) +
           kPlayers[static_cast<int>(std::get<1>(run.param))];
}

INSTANTIATE_TEST_SUITE_P(OceansAndPlayers, EveryMissionEnds,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5),
                                            ::testing::Values(Player::Scripted, Player::Idle,
                                                              Player::ForwardOnly)),
                         RunName);

}  // namespace
