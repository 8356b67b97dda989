#include "management_ui/main_menu.h"

#include "frontend/localization_manager.h"
#include "frontend/localized_text.h"
#include "frontend/text_keys.h"
#include "frontend/tutorial.h"
#include "management/mngmnt_game_handler.h"
#include "management_ui/door_animation_names.h"
#include "management_ui/gem_view.h"
#include "management_ui/message_body.h"
#include "online/lb_manager.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/transform.h"
#include "progress/global_functions.h"
#include "progress/global_vals.h"
#include "progress/store_keys.h"

#include <string>

namespace GameView {

namespace {

void Flip(GameObject& screen) { screen.SetActive(!screen.activeSelf()); }

}  // namespace

void MainMenu::Awake() {
    anim = GetComponent<Animator>();
    asorce = GetComponent<AudioSource>();
    SceneInstance::Awake();
    if (anim) {
        anim->BindEvent(DoorEvents::DoorsClosed, this, &MainMenu::DoorsClosed);
        anim->BindEvent(DoorEvents::DoorsOpened, this, &MainMenu::DoorsOpened);
    }
    LBManager::Instance().Authenticate();
}

// At most one message opens, in this order of importance.
void MainMenu::Start() {
    const int progress = GlobalFunctions::GetProgress();
    Log::Debug("Progress level ", progress);
    const int missions =
        SceneManager::sceneCountInBuildSettings() - GlobalVals::totalNonOceanScenes;
    // A build without ocean missions has nothing to win.
    if (missions > 0 && progress > missions) {
        Victory();
        loadMessage_ = VictoryMsg;
    } else if (RivalHasWon()) {
        LoseToRival();
        loadMessage_ = DefeatMsg;
    } else if (progress > 3 && !GlobalFunctions::RangerRegistered()) {
        ShowRangerReg();
        loadMessage_ = RangerRegistration;
    } else if (MngmntGameHandler::instance && MngmntGameHandler::instance->Ovela &&
               MngmntGameHandler::instance->Ovela->bankBalance() <= 0) {
        ShowLowBal();
        loadMessage_ = LowBalMsg;
    }
    if (ZOV* rival = MngmntGameHandler::Rival()) {
        rival->BalanceUpdated.AddListener(this, &MainMenu::RivalBalanceChanged);
    }
}

// A decided game leaves nothing behind: a hunt or an operation that was running
// when the game was won or lost still stores its result when it ends.
void MainMenu::OnDestroy() {
    SceneInstance::OnDestroy();
    // The next scene starts with its clock running, whatever the map left it at.
    if (paused_) Time::SetTimeScale(1.0f);
    if (gameDecided) Prefs::Current().DeleteAll();
}

bool MainMenu::messageOpen() const {
    // Open from the load until it has been shown and then closed again.
    return loadMessage_ && (!loadMessageShown_ || loadMessage_->activeSelf());
}

bool MainMenu::RivalHasWon() const {
    const ZOV* rival = MngmntGameHandler::Rival();
    return rival && rival->bankBalance() >= GlobalVals::ZOVWinBankBalance;
}

void MainMenu::RivalBalanceChanged() {
    if (!gameDecided && RivalHasWon()) LoseToRival();
}

void MainMenu::LoseToRival() {
    EndTheGame();
    // The balance is stored only after its change is announced; wiping the
    // store now would leave the winning balance in it, and the next launch
    // would open on a defeat again.
    StartRoutine("Defeat", DefeatOnceStored());
}

Routine MainMenu::DefeatOnceStored() {
    co_await NextFrame();
    Defeat();
}

void MainMenu::Transition(const Ref<GameObject>& target, std::string_view opening, bool cover) {
    CloseOptionsBar();
    menuToTransitionTo = target;
    if (!anim) {
        // No doors to wait for: the screen changes at once rather than never.
        DoorsClosed();
        return;
    }
    // An opening left over from a transition that another one overtook would
    // otherwise choose how the doors open next time.
    anim->ResetTrigger(DoorTriggers::Open);
    anim->ResetTrigger(DoorTriggers::OpenFull);
    anim->SetTrigger(DoorTriggers::Close);
    anim->SetTrigger(opening);
    if (cover && OneClickCover) OneClickCover->SetActive(true);
}

void MainMenu::DoorsClosed() {
    if (OneClickCover) OneClickCover->SetActive(false);
    if (!menuToTransitionTo) return;
    GameObject& target = *menuToTransitionTo;
    Flip(target);
    if (!target.activeSelf()) return;
    if (&target == loadMessage_.get()) loadMessageShown_ = true;
    for (Tutorial* tutorial :
         {ManagementTutorial.get(), ManagementTutorial2.get(), GameplayTutorial.get()}) {
        if (StartTutorialIfShown(target, tutorial)) break;
    }
}

bool MainMenu::StartTutorialIfShown(GameObject& shown, Tutorial* tutorial) {
    if (!tutorial || &tutorial->gameObject() != &shown) return false;
    tutorial->NextStep();
    if (TutorialScreen) TutorialScreen->SetActive(false);
    return true;
}

void MainMenu::DoorsOpened() {}

void MainMenu::EndTheGame() {
    gameDecided = true;
    if (ZOV* rival = MngmntGameHandler::Rival()) rival->SetEnabled(false);
}

void MainMenu::Victory() {
    EndTheGame();
    Prefs::Current().DeleteAll();
    Transition(VictoryMsg, DoorTriggers::Open, true);
}

void MainMenu::Defeat() {
    EndTheGame();
    if (DefeatBody) DefeatBody->Fill({{"goal", std::to_string(GlobalVals::ZOVWinBankBalance)}});
    Prefs::Current().DeleteAll();
    Transition(DefeatMsg, DoorTriggers::Open, true);
}

void MainMenu::ShowBanned() {
    if (banClip) AudioSource::PlayClipAtPoint(banClip, transform().position());
    // The gems the ban earned are on the counter before the message covers it.
    GemView::updateView.Raise();
    Transition(BannedMsg, DoorTriggers::Open, true);
}

void MainMenu::ShowBannedIn(const std::string& landName, int gems) {
    if (BannedBody) BannedBody->Fill({{"land", landName}, {"gems", std::to_string(gems)}});
    ShowBanned();
}

void MainMenu::HideBanned() { Transition(menuToTransitionTo, DoorTriggers::OpenFull, true); }

void MainMenu::ShowRangerReg() {
    if (banClip) AudioSource::PlayClipAtPoint(banClip, transform().position());
    Transition(RangerRegistration, DoorTriggers::Open, true);
}

// The map opens this one by itself as it loads, not on a tap, so there is no
// second tap for the cover to swallow.
void MainMenu::ShowLowBal() { Transition(LowBalMsg, DoorTriggers::Open, false); }

void MainMenu::ToUpgrade() { Transition(UpgradeMnu, DoorTriggers::OpenFull, true); }

void MainMenu::ToTutorialScreen() {
    if (ManagementTutorial) ManagementTutorial->gameObject().SetActive(false);
    if (ManagementTutorial2) ManagementTutorial2->gameObject().SetActive(false);
    if (GameplayTutorial) GameplayTutorial->gameObject().SetActive(false);
    Transition(TutorialScreen, DoorTriggers::Open, true);
}

void MainMenu::ToManagmentTutorial() {
    Transition(
        ManagementTutorial ? Ref<GameObject>(ManagementTutorial->gameObject()) : Ref<GameObject>(),
        DoorTriggers::OpenFull, true);
}

void MainMenu::ToManagmentTutorial2() {
    Transition(ManagementTutorial2 ? Ref<GameObject>(ManagementTutorial2->gameObject())
                                   : Ref<GameObject>(),
               DoorTriggers::OpenFull, true);
}

void MainMenu::ToGameplayTutorial() {
    Transition(
        GameplayTutorial ? Ref<GameObject>(GameplayTutorial->gameObject()) : Ref<GameObject>(),
        DoorTriggers::OpenFull, true);
}

void MainMenu::ToLanguage() {
    // Leaving for a scene the build lacks would drop the language and leave
    // the doors shut on a map that goes on.
    bool inBuild = false;
    for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i) {
        inBuild = inBuild || SceneManager::sceneNameByBuildIndex(i) == "LanguageSelection";
    }
    if (!inBuild) {
        Log::Warning("The language scene is not in this build; the language stays as it is.");
        return;
    }
    if (LocalizationManager::instance) Destroy(LocalizationManager::instance->gameObject());
    Prefs::Current().SetString(StoreKeys::LanguageSet, "");
    if (anim) anim->SetTrigger(DoorTriggers::Close);
    SceneManager::LoadScene("LanguageSelection");
}

void MainMenu::RegisterRanger() {
    if (RangerRegistration) RangerRegistration->SetActive(false);
    GlobalFunctions::RegisterRanger();
    OpenSettingAddress("rangerSignUpUrl");
}

void MainMenu::AboutUs() { OpenSettingAddress("aboutUsUrl"); }

void MainMenu::HelpInReal() { OpenSettingAddress("donationUrl"); }

void MainMenu::OpenSettingAddress(std::string_view setting) {
    const std::string address = Settings::GetString(setting, "");
    if (address.empty()) {
        Log::Warning("No address is set for \"", setting, "\"; nothing is opened.");
        return;
    }
    Browser::OpenURL(address);
}

void MainMenu::Restart() {
    Prefs::Current().DeleteAll();
    SceneManager::LoadScene(SceneManager::activeSceneBuildIndex());
}

void MainMenu::Quit() { Application::Quit(); }

void MainMenu::PlayButtonSound() {
    if (asorce) asorce->Play();
}

void MainMenu::ToggleOptionsBar() {
    PlayButtonSound();
    if (OptionsBar) Flip(*OptionsBar);
}

void MainMenu::TogglePause() {
    paused_ = !paused_;
    Time::SetTimeScale(paused_ ? 0.0f : 1.0f);
    if (pauseCaption) pauseCaption->SetKey(paused_ ? TextKeys::Resume : TextKeys::Pause);
}

void MainMenu::CloseOptionsBar() {
    if (OptionsBar) OptionsBar->SetActive(false);
}

void MainMenu::ShowLeaderboard() {
    CloseOptionsBar();
    LBManager::Instance().ShowLeaderboardUI();
}

}  // namespace GameView
