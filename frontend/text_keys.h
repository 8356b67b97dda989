#pragma once

#include <array>

// Every key the game's own code looks up in the language files (through
// LocalizationManager or a LocalizedText label), and All, the list of them,
// which the tests hold each language file to. A key is the English wording of
// its first draft or a short id; the language files give the text shown. The
// names of the controls and of the keys and buttons come with the engine's
// bindings (Input::ControlRows, BoundInputs).
namespace TextKeys {

// A land's statistics, its operations and what they float over the map.
inline constexpr const char* Consumers = "Consumers";
inline constexpr const char* PeopleAgainstWhaling = "People Against Whaling";
inline constexpr const char* IgnorantPeople = "Ignorant People";
inline constexpr const char* PressureOnGovt = "Pressure On Govt.";
inline constexpr const char* HireAmbassador = "Hire Ambassador";
inline constexpr const char* RaiseFunds = "Raise Funds";
inline constexpr const char* AwarenessCampaign = "Awareness Campaign";
inline constexpr const char* CallProtest = "Call Protest";
inline constexpr const char* Funds = "Funds";
inline constexpr const char* Awareness = "Awareness";
inline constexpr const char* Protest = "Protest";
inline constexpr const char* Pressure = "Pressure";

// An ocean's statistic and actions; the hunt's loss floats as "-3 whales".
inline constexpr const char* BuyShip = "Buy Ship";
inline constexpr const char* WhalePopulation = "Whale Population";
inline constexpr const char* ProtectWhales = "Protect Whales";
inline constexpr const char* WhalesHunted = "whales ";
inline constexpr const char* Whaling = "Whaling";  // on the marker of a running hunt
// The map's notice of a running hunt, and what an ocean the rival fishes says
// while no hunt runs there.
inline constexpr const char* HuntNotice = "HuntNotice";
inline constexpr const char* OceanHuntsHint = "OceanHuntsHint";

// The result of an ocean mission.
inline constexpr const char* MissionSuccessful = "successful";
inline constexpr const char* MissionFailed = "failed";
// The mission's result panel and its pause screen.
inline constexpr const char* MissionTitle = "MissionTitle";
inline constexpr const char* WhalesTreated = "Whales Treated";
inline constexpr const char* ShipDamage = "Ship Damage";
inline constexpr const char* BackToMap = "Back To Map";
inline constexpr const char* LeaveMission = "Leave Mission";
inline constexpr const char* LeaveQuestion = "LeaveQuestion";
// The rule that decided the mission, what the damage figure counts, and the
// money the mission booked, line by line (also the map's floating lines on return).
inline constexpr const char* RuleWon = "RuleWon";
inline constexpr const char* RuleWhalesLost = "RuleWhalesLost";
inline constexpr const char* RuleShipSunk = "RuleShipSunk";
inline constexpr const char* RuleOutOfArea = "RuleOutOfArea";
inline constexpr const char* DamageNote = "DamageNote";
inline constexpr const char* MissionMoney = "MissionMoney";
inline constexpr const char* EntryPaid = "EntryPaid";
inline constexpr const char* LostWhalesCost = "LostWhalesCost";
inline constexpr const char* DamageShare = "DamageShare";
inline constexpr const char* TreatedWhalesPay = "TreatedWhalesPay";
inline constexpr const char* MissionNet = "MissionNet";

// The top bar and the options bar.
inline constexpr const char* Money = "Money";
inline constexpr const char* Gems = "Gems";
inline constexpr const char* Upgrades = "Upgrades";
inline constexpr const char* Options = "Options";
inline constexpr const char* Settings = "Settings";
inline constexpr const char* Language = "Language";
inline constexpr const char* Leaderboards = "Leaderboards";
inline constexpr const char* AboutUs = "About Us";
inline constexpr const char* Donate = "Donate";
inline constexpr const char* Tutorials = "Tutorials";
inline constexpr const char* Restart = "Restart";
inline constexpr const char* Quit = "Quit";
inline constexpr const char* RestartQuestion = "RestartQuestion";
inline constexpr const char* StartOver = "Start Over";
inline constexpr const char* Cancel = "Cancel";
inline constexpr const char* Close = "Close";

// The ship upgrade menu: its title, one caption per part, and the buy button.
inline constexpr const char* ShipUpgrades = "Ship Upgrades";
inline constexpr const char* MainCannon = "Main Cannon";
inline constexpr const char* SideCannons = "Side Cannons";
inline constexpr const char* RearCannons = "Rear Cannons";
inline constexpr const char* Missile = "Missile";
inline constexpr const char* Speed = "Speed";
inline constexpr const char* Handling = "Handling";
inline constexpr const char* Armor = "Armor";
inline constexpr const char* Upgrade = "Upgrade";

// The full-screen screens, each a title and a body, and their buttons.
inline constexpr const char* VictoryTitle = "VictoryTitle";
inline constexpr const char* VictoryBody = "VictoryBody";
inline constexpr const char* PlayAgain = "Play Again";
inline constexpr const char* DefeatTitle = "DefeatTitle";
inline constexpr const char* DefeatBody = "DefeatBody";
inline constexpr const char* BannedTitle = "BannedTitle";
inline constexpr const char* BannedBody = "BannedBody";
inline constexpr const char* Ok = "OK";
inline constexpr const char* LowBalTitle = "LowBalTitle";
inline constexpr const char* LowBalBody = "LowBalBody";
inline constexpr const char* RangerTitle = "RangerTitle";
inline constexpr const char* RangerBody = "RangerBody";
inline constexpr const char* SignUp = "Sign Up";
inline constexpr const char* Later = "Later";
inline constexpr const char* TutorialsTitle = "TutorialsTitle";
inline constexpr const char* ManagementTutorial = "Management Tutorial";
inline constexpr const char* GameplayTutorial = "Gameplay Tutorial";

// The currency messages and the share offer.
inline constexpr const char* NoMoneyTitle = "NoMoneyTitle";
inline constexpr const char* NoMoneyBody = "NoMoneyBody";
inline constexpr const char* ShareOffer = "ShareOffer";
inline constexpr const char* Share = "Share";
inline constexpr const char* NoGemsTitle = "NoGemsTitle";
inline constexpr const char* NoGemsBody = "NoGemsBody";
inline constexpr const char* SharedTitle = "SharedTitle";
inline constexpr const char* SharedBody = "SharedBody";
// The share dialog's title and its answer.
inline constexpr const char* ShareTitle = "ShareTitle";
inline constexpr const char* Post = "Post";

// The opening's statements, in the order they are shown, and its skip hint.
inline constexpr const char* Statement1 = "Statement1";
inline constexpr const char* Statement2 = "Statement2";
inline constexpr const char* Statement3 = "Statement3";
inline constexpr const char* TapToSkip = "TapToSkip";

// The four boards.
inline constexpr const char* WhalesSaved = "Whales Saved";
inline constexpr const char* WhalesLost = "Whales Lost";
inline constexpr const char* DamageToZOV = "Damage To ZOV";
inline constexpr const char* ZOVBans = "ZOV Bans";

// The tutorials' steps, in the order they are shown, and their buttons.
inline constexpr const char* Tut1Goal = "Tut1Goal";
inline constexpr const char* Tut1Select = "Tut1Select";
inline constexpr const char* Tut1Ambassador = "Tut1Ambassador";
inline constexpr const char* Tut1Operation = "Tut1Operation";
inline constexpr const char* Tut1Ship = "Tut1Ship";
inline constexpr const char* Tut1Protect = "Tut1Protect";
inline constexpr const char* TutPlayMove = "TutPlayMove";
inline constexpr const char* TutPlayAim = "TutPlayAim";
inline constexpr const char* TutPlayMissile = "TutPlayMissile";
inline constexpr const char* TutPlayHeal = "TutPlayHeal";
inline constexpr const char* TutPlayWin = "TutPlayWin";
inline constexpr const char* Tut2Intro = "Tut2Intro";
inline constexpr const char* Tut2Select = "Tut2Select";
inline constexpr const char* Tut2Campaign = "Tut2Campaign";
inline constexpr const char* Tut2Money = "Tut2Money";
inline constexpr const char* Tut2Done = "Tut2Done";
inline constexpr const char* AmbassadorTutorial = "Ambassador Tutorial";
inline constexpr const char* Next = "Next";
inline constexpr const char* Done = "Done";

// The regions of the map, lands first. Each region's object is named after
// its key without the spaces.
inline constexpr const char* NorthAmerica = "North America";
inline constexpr const char* SouthAmerica = "South America";
inline constexpr const char* Europe = "Europe";
inline constexpr const char* Africa = "Africa";
inline constexpr const char* NorthAsia = "North Asia";
inline constexpr const char* SouthAsia = "South Asia";
inline constexpr const char* EastAsia = "East Asia";
inline constexpr const char* Oceania = "Oceania";
inline constexpr const char* NorthAtlantic = "North Atlantic";
inline constexpr const char* SouthAtlantic = "South Atlantic";
inline constexpr const char* IndianOcean = "Indian Ocean";
inline constexpr const char* NorthPacific = "North Pacific";
inline constexpr const char* SouthPacific = "South Pacific";
inline constexpr const char* SouthernOcean = "Southern Ocean";
// Where the statistics will show, until the first region is tapped.
inline constexpr const char* SelectRegionHint = "SelectRegionHint";

// What the map tells the player as the game goes: the rival's progress and
// its warnings, an operation's time left and price, a maxed upgrade, a ban.
// Texts in braces ("{percent}") are filled in with the values of the moment.
inline constexpr const char* RivalProgress = "RivalProgress";
inline constexpr const char* RivalMeterCause = "RivalMeterCause";
inline constexpr const char* RivalWarning = "RivalWarning";
inline constexpr const char* TimeLeft = "TimeLeft";
inline constexpr const char* Free = "Free";
inline constexpr const char* FundsPreview = "FundsPreview";
inline constexpr const char* OperationLasts = "OperationLasts";
inline constexpr const char* CancelQuestion = "CancelQuestion";
inline constexpr const char* StopOperation = "StopOperation";
inline constexpr const char* KeepRunning = "KeepRunning";
inline constexpr const char* FreeCoins = "FreeCoins";
inline constexpr const char* Max = "Max";
inline constexpr const char* BannedStamp = "BannedStamp";
inline constexpr const char* Pause = "Pause";
inline constexpr const char* Resume = "Resume";

// The settings screen. The steppers' captions are keys too, so a language
// may draw its own signs.
inline constexpr const char* MasterVolume = "Master Volume";
inline constexpr const char* MusicVolume = "Music Volume";
inline constexpr const char* EffectsVolume = "Effects Volume";
inline constexpr const char* PauseInBackground = "Pause In Background";
inline constexpr const char* On = "On";
inline constexpr const char* Off = "Off";
inline constexpr const char* Change = "Change";
inline constexpr const char* Less = "-";
inline constexpr const char* More = "+";
inline constexpr const char* TextSize = "Text Size";
// Its pages, the heads of the bindings' columns, and the bindings' messages:
// {control} is a control's caption, {input} the key or button bound,
// {other} the control that had it, {old} what that one was given instead.
inline constexpr const char* General = "General";
inline constexpr const char* ShipControls = "Ship";
inline constexpr const char* GunsAndCamera = "Guns & Camera";
inline constexpr const char* MenuControls = "Menus";
inline constexpr const char* Keyboard = "Keyboard";
inline constexpr const char* Gamepad = "Gamepad";
inline constexpr const char* ResetToDefaults = "Reset to defaults";
inline constexpr const char* BindWaitKey = "BindWaitKey";
inline constexpr const char* BindWaitPad = "BindWaitPad";
inline constexpr const char* BindDone = "BindDone";
inline constexpr const char* BindTaken = "BindTaken";
inline constexpr const char* BindSwapped = "BindSwapped";
inline constexpr const char* BindCancelled = "BindCancelled";
inline constexpr const char* BindReset = "BindReset";

// The notice that the save could not be used and this session is not kept.
inline constexpr const char* SaveRefusedTitle = "SaveRefusedTitle";
inline constexpr const char* SaveRefusedBody = "SaveRefusedBody";
inline constexpr const char* PlayWithoutSaving = "PlayWithoutSaving";
// The same notice when the save's last good copy took its place.
inline constexpr const char* SaveRestoredTitle = "SaveRestoredTitle";
inline constexpr const char* SaveRestoredBody = "SaveRestoredBody";
inline constexpr const char* PlayOn = "PlayOn";
// The same notice while the save was read but cannot be written for want of room.
inline constexpr const char* SaveNoRoomTitle = "SaveNoRoomTitle";
inline constexpr const char* SaveDiskFullBody = "SaveDiskFullBody";
inline constexpr const char* SaveFileLimitBody = "SaveFileLimitBody";

// One line for each group above, in the same order.
// clang-format off
inline constexpr std::array All{
    Consumers, PeopleAgainstWhaling, IgnorantPeople, PressureOnGovt, HireAmbassador, RaiseFunds,
        AwarenessCampaign, CallProtest, Funds, Awareness, Protest, Pressure,
    BuyShip, WhalePopulation, ProtectWhales, WhalesHunted, Whaling, HuntNotice, OceanHuntsHint,
    MissionSuccessful, MissionFailed, MissionTitle, WhalesTreated, ShipDamage, BackToMap,
        LeaveMission, LeaveQuestion,
    RuleWon, RuleWhalesLost, RuleShipSunk, RuleOutOfArea, DamageNote, MissionMoney, EntryPaid,
        LostWhalesCost, DamageShare, TreatedWhalesPay, MissionNet,
    Money, Gems, Upgrades, Options, Settings, Language, Leaderboards, AboutUs, Donate, Tutorials,
        Restart, Quit, RestartQuestion, StartOver, Cancel, Close,
    ShipUpgrades, MainCannon, SideCannons, RearCannons, Missile, Speed, Handling, Armor, Upgrade,
    VictoryTitle, VictoryBody, PlayAgain, DefeatTitle, DefeatBody, BannedTitle, BannedBody, Ok,
        LowBalTitle, LowBalBody, RangerTitle, RangerBody, SignUp, Later, TutorialsTitle,
        ManagementTutorial, GameplayTutorial,
    NoMoneyTitle, NoMoneyBody, ShareOffer, Share, NoGemsTitle, NoGemsBody, SharedTitle, SharedBody,
        ShareTitle, Post, Statement1, Statement2, Statement3, TapToSkip,
    WhalesSaved, WhalesLost, DamageToZOV, ZOVBans,
    Tut1Goal, Tut1Select, Tut1Ambassador, Tut1Operation, Tut1Ship, Tut1Protect, TutPlayMove,
        TutPlayAim, TutPlayMissile, TutPlayHeal, TutPlayWin, Tut2Intro, Tut2Select, Tut2Campaign,
        Tut2Money, Tut2Done, AmbassadorTutorial, Next, Done,
    NorthAmerica, SouthAmerica, Europe, Africa, NorthAsia, SouthAsia, EastAsia, Oceania,
        NorthAtlantic, SouthAtlantic, IndianOcean, NorthPacific, SouthPacific, SouthernOcean,
        SelectRegionHint,
    RivalProgress, RivalMeterCause, RivalWarning, TimeLeft, Free, FundsPreview, OperationLasts, CancelQuestion, StopOperation,
        KeepRunning, FreeCoins, Max, BannedStamp, Pause, Resume,
    MasterVolume, MusicVolume, EffectsVolume, PauseInBackground, On, Off, Change, Less, More,
        TextSize, General, ShipControls, GunsAndCamera, MenuControls, Keyboard, Gamepad,
        ResetToDefaults, BindWaitKey, BindWaitPad, BindDone, BindTaken, BindSwapped, BindCancelled,
        BindReset,
    SaveRefusedTitle, SaveRefusedBody, PlayWithoutSaving, SaveRestoredTitle, SaveRestoredBody,
        PlayOn, SaveNoRoomTitle, SaveDiskFullBody, SaveFileLimitBody,
};
// clang-format on

}  // namespace TextKeys
