#include "management_ui/low_balance_guide.h"

#include "frontend/localization_manager.h"
#include "frontend/text_keys.h"
#include "management/mngmnt_game_handler.h"
#include "management_ui/main_menu.h"
#include "management_ui/score_layer.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "progress/global_functions.h"
#include "progress/store_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace GameView {

namespace {

constexpr std::uint32_t kFreeCoins = 1000;

}  // namespace

void LowBalanceGuide::Start() {
    // A grant never stored counts from the earliest date, so the first is due at once.
    RemainingTime = static_cast<float>(FreeCoinsInterval) -
                    GlobalFunctions::GetRemainingTime(StoreKeys::LastFreeCoinsTime);
}

void LowBalanceGuide::Update() {
    if (RemainingTime <= 0.0f) {
        if (!MngmntGameHandler::instance || !MngmntGameHandler::instance->Ovela) {
            // Nothing to pay into: keep the grant for a later round rather than stamp it as given.
            Log::Warning(
                "No organisation to give the free coins to; they wait for the next round.");
            RemainingTime = static_cast<float>(FreeCoinsInterval);
            return;
        }
        if (MainMenu::instance) MainMenu::instance->HideBanned();
        MngmntGameHandler::instance->Ovela->TakeProfit(kFreeCoins);
        if (ScoreLayer::instance && coinsShownAt) {
            // Sinking from the counter into the map: the top bar has no room above it.
            const Vector2 at = coinsShownAt->screenPosition() -
                               Vector2{0.0f, coinsDrop * RectTransform::uiScale()};
            ScoreLayer::instance->CreateScoreAfter(
                kDoorsSeconds, {at.x, at.y, 0.0f},
                LocalizationManager::Localize(TextKeys::FreeCoins),
                "+" + std::to_string(kFreeCoins), Color::green(), {0.0f, -15.0f, 0.0f},
                ScoreDeltaText::ScoreDirection::Up);
        }
        GlobalFunctions::SetLastTime(StoreKeys::LastFreeCoinsTime);
        RemainingTime = static_cast<float>(FreeCoinsInterval) -
                        GlobalFunctions::GetRemainingTime(StoreKeys::LastFreeCoinsTime);
        return;  // the label keeps its last text this frame
    }
    RemainingTime -= Time::deltaTime();
    if (remainingTimeTxt) remainingTimeTxt->text = FormatRemaining(RemainingTime);
}

std::string LowBalanceGuide::FormatRemaining(float seconds) {
    // Whole seconds, as a clock would show them; a countdown just past zero shows 0:0:0.
    const auto total = static_cast<std::int64_t>(std::floor(std::max(seconds, 0.0f)));
    const std::int64_t hours = (total / 3600) % 24;
    const std::int64_t minutes = (total / 60) % 60;
    const std::int64_t secs = total % 60;
    return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(secs);
}

}  // namespace GameView
