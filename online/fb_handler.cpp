// The one file of online/ that sees the management map (management/ and
// management_ui/): the reward goes to the organisation's company, and a share
// refused for the day opens the map's FBMsg.
#include "online/fb_handler.h"

#include "management/company.h"
#include "management/mngmnt_game_handler.h"
#include "management_ui/fb_msg.h"
#include "online/play_date.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/settings.h"
#include "progress/store_keys.h"

#include <chrono>

namespace {

void StorePlayDate() {
    Prefs::Current().SetString(StoreKeys::PlayDate, PlayDate::Format(Clock::Current().Now()));
}

bool Rewarded(const ShareResult& result) { return !result.cancelled && !result.error; }

Company* LiveOvela() {
    return MngmntGameHandler::instance ? MngmntGameHandler::instance->Ovela.get() : nullptr;
}

// A share that completes after its map has gone is still the player's. A map
// loaded since holds the balance live and would overwrite the store with it,
// so the reward goes to that map's company; with no map up it goes straight to
// the stored balance that the next map loads.
void PayReward(int reward) {
    if (Company* ovela = LiveOvela()) {
        ovela->TakeProfit(static_cast<std::uint32_t>(reward));
        StorePlayDate();
        return;
    }
    Prefs& prefs = Prefs::Current();
    if (!prefs.HasKey(StoreKeys::Ovela)) {
        Log::Warning("A share completed with no stored balance to credit; the reward is dropped.");
        return;
    }
    prefs.SetInt(StoreKeys::Ovela, prefs.GetInt(StoreKeys::Ovela) + reward);
    StorePlayDate();
}

}  // namespace

void FBHandler::Awake() {
    if (!PublishIfFirst()) Destroy(gameObject());
    Social& social = Social::Current();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        Ref<FBHandler> self(this);
        social.Init([self] {
            if (self) self->InitCallback();
        });
    }
}

void FBHandler::InitCallback() {
    Social& social = Social::Current();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        Log::Debug("Failed to Initialize the Facebook SDK");
    }
}

bool FBHandler::DayCheck() const {
    const Prefs& prefs = Prefs::Current();
    if (!prefs.HasKey(StoreKeys::PlayDate)) return true;
    const std::string stored = prefs.GetString(StoreKeys::PlayDate);
    const std::optional<SystemTime> last = PlayDate::Parse(stored);
    if (!last) {
        // Nothing to hold the player to; the next reward writes a good one.
        Log::Warning("\"PlayDate\" holds \"", stored,
                     "\", which is not a date; sharing is allowed.");
        return true;
    }
    // A clock set back gives a negative difference: refused until 24 h past it.
    return Clock::Current().Now() - *last >= std::chrono::hours{24};
}

FeedShareContent FBHandler::ShareContent() {
    FeedShareContent content;
    content.link = Settings::GetString("storePageUrl", "");
    content.linkName = "Vuri rov Uvodav";
    content.linkCaption = "Whales are being brutally hunted, Stop it!";
    content.linkDescription = "Became an Anti-Whaling activist, Vuri rov Uvodav.";
    return content;
}

void FBHandler::OnShareClicked() {
    if (shareInProgress_) return;
    if (!DayCheck()) {
        if (FBMsg::instance) {
            FBMsg::instance->ShowUp();
        } else {
            Log::Error("FBHandler \"", name(),
                       "\": FBMsg.instance is absent; the refusal is not shown.");
        }
        return;
    }
    shareInProgress_ = true;
    Ref<FBHandler> self(this);
    const int reward = sharingReward;
    Social::Current().FeedShare(ShareContent(), [self, reward](const ShareResult& result) {
        if (self) {
            self->SharingDone(result);
        } else if (Rewarded(result)) {
            PayReward(reward);
        }
    });
}

void FBHandler::SharingDone(const ShareResult& result) {
    shareInProgress_ = false;
    if (!Rewarded(result)) {
        if (result.error) Log::Debug("The share failed: ", result.errorText);
        return;
    }
    if (!LiveOvela()) {
        Log::Error("FBHandler \"", name(),
                   "\": MngmntGameHandler.instance.Ovela is absent; the reward goes to the stored "
                   "balance.");
    }
    PayReward(sharingReward);
}
