#pragma once

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/scene_instance.h"

#include <string>
#include <string_view>

class Animator;
class GameObject;
class Routine;
class LocalizedText;
class MessageBody;
class Tutorial;

namespace GameView {

// The one top-level view of the management map. It owns the full-screen
// screens and messages of the scene, switches between them behind a pair of
// animated doors, picks the first message the player sees when the map opens,
// and carries the operations of the options bar.
//
// Every change of screen goes through the doors: an operation names its
// target and the doors' opening, the doors close, and at the moment they are
// shut (DoorsClosed, an animation event) the target's visibility is flipped.
// Flipping rather than showing is what lets the same button open and close a
// screen.
class MainMenu : public SceneInstance<MainMenu> {
public:
    Ref<GameObject> OptionsBar;
    Ref<GameObject> VictoryMsg;
    Ref<GameObject> DefeatMsg;
    // The rival has been banned from a land.
    Ref<GameObject> BannedMsg;
    // Its rows are ShipUpgrades.
    Ref<GameObject> UpgradeMnu;
    // Carries the free-coins countdown (LowBalanceGuide).
    Ref<GameObject> LowBalMsg;
    // Swallows touches while the doors move.
    Ref<GameObject> OneClickCover;
    // The tutorial chooser.
    Ref<GameObject> TutorialScreen;
    Ref<GameObject> RangerRegistration;
    Ref<Tutorial> ManagementTutorial;
    // The walk through an ambassador and an operation in one land.
    Ref<Tutorial> ManagementTutorial2;
    // The mission's controls, replayed from the map.
    Ref<Tutorial> GameplayTutorial;
    // The screen the next doors-shut moment flips; absent before the first transition.
    Ref<GameObject> menuToTransitionTo;
    // The bodies of the messages that tell what happened.
    Ref<MessageBody> BannedBody;
    Ref<MessageBody> DefeatBody;
    // The caption of the pause button of the options bar.
    Ref<LocalizedText> pauseCaption;
    // Played for the banned message and the ranger prompt.
    ClipHandle banClip;
    // The doors' animation and the click sound, both on this object.
    Ref<Animator> anim;
    Ref<AudioSource> asorce;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Animation events of the doors.
    void DoorsClosed();
    void DoorsOpened();

    void Victory();
    // Also what the rival's win raises: its balance at GlobalVals::ZOVWinBankBalance
    // or more, checked when the map opens (after victory) and at every change
    // of the rival's balance, at most once per scene.
    void Defeat();
    void ShowBanned();
    // ShowBanned, its message naming the land and the gems the ban paid.
    void ShowBannedIn(const std::string& landName, int gems);
    // Closes the screen toggled last; the close buttons of the messages use it.
    void HideBanned();
    void ShowRangerReg();
    void ShowLowBal();
    void ToUpgrade();
    void ToTutorialScreen();
    void ToManagmentTutorial();
    void ToManagmentTutorial2();
    void ToGameplayTutorial();

    void ToLanguage();
    void RegisterRanger();
    void AboutUs();
    void HelpInReal();
    void Restart();
    void Quit();
    void PlayButtonSound();
    void ToggleOptionsBar();
    // Every screen that opens over the map closes the bar first, so it never
    // stands open under the screen.
    void CloseOptionsBar();
    // Stops the map's clock, or starts it again; the caption says which comes next.
    void TogglePause();
    bool paused() const { return paused_; }
    void ShowLeaderboard();

    // Whether the message this view opened by itself as the map loaded
    // (victory, defeat, the ranger prompt, the low balance) is still up or
    // still behind the closing doors.
    bool messageOpen() const;

private:
    bool RivalHasWon() const;
    void RivalBalanceChanged();
    // Ends the game and raises Defeat in the next frame, once the balance that
    // won is stored.
    void LoseToRival();
    // Victory or defeat: the rival is frozen, so its timers cannot fill the
    // wiped store again, and the store is wiped once more when the map goes.
    void EndTheGame();
    Routine DefeatOnceStored();
    // Makes `target` the screen to flip and runs the doors with `opening`.
    void Transition(const Ref<GameObject>& target, std::string_view opening, bool cover);
    bool StartTutorialIfShown(GameObject& shown, Tutorial* tutorial);
    void OpenSettingAddress(std::string_view setting);

    // Victory or defeat has been raised in this scene: the rival can win no
    // more, and the store is wiped again when the map goes.
    bool gameDecided = false;
    // The message opened as the map loaded; absent when none was.
    Ref<GameObject> loadMessage_;
    bool loadMessageShown_ = false;
    // The map's clock is stopped from the options bar.
    bool paused_ = false;
};

}  // namespace GameView
