#include "app/campaign_player.h"

#include "app/mission_report.h"
#include "app/process_signals.h"
#include "app/screen_taps.h"
#include "app/sea_bot.h"
#include "frontend/tutorial.h"
#include "frontend/tutorial_step.h"
#include "management/land.h"
#include "management/mngmnt_game_handler.h"
#include "management/ocean.h"
#include "management/region_handler.h"
#include "management_ui/main_menu.h"
#include "management_ui/ship_upgrade.h"
#include "management_ui/tutorial_guide.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "progress/store_keys.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr const char* kMap = "ManagmentPanel";
// The map plays in the clock's longest frames; a player looks up once a second.
constexpr double kMapFrame = 1.0 / 3.0;
constexpr double kMapLook = 1.0;
constexpr double kSeaFrame = 0.02;
// Doors, fades and panels take a moment to move; a player waits for them.
constexpr double kDoorsSeconds = 1.5;
constexpr double kTutorialRead = 2.0 * kMapFrame;
// A mission undecided after this much play is left for lost: every mission
// ends well within it.
constexpr long long kMissionFrames = static_cast<long long>(20.0 * 60.0 / kSeaFrame);
constexpr double kDeadEndSeconds = 10.0 * 60.0;
// The land the map's tutorials work in, the one the starting money pays for.
constexpr const char* kTutorialLand = "Oceania";
// A protest is worth its price once this many are against whaling: it then
// adds at least half as much pressure.
constexpr int kProtestWorthAgainst = 25;
// Where the land panel shows "People Against Whaling" among its figures.
constexpr int kAgainstStat = 1;
// The shop's rows in the order they are wanted: the guns and armour keep the
// ship in a fight, the missile ends one, speed and handling reach it. The
// next level goes to the row with the lowest level plus its bias.
constexpr float kShopBias[] = {0.0f, 0.5f, 1.0f, 0.5f, 1.0f, 1.5f, 0.0f};
constexpr const char* kShopKeys[] = {
    StoreKeys::MainCannon, StoreKeys::SideCannons, StoreKeys::RearCannons, StoreKeys::Missile,
    StoreKeys::Speed,      StoreKeys::Handling,    StoreKeys::Armor};

bool Shown(const char* name) {
    const GameObject* object = GameObject::Find(name);
    return object && object->activeInHierarchy();
}

Land* AsLand(Region* region) { return dynamic_cast<Land*>(region); }

int Stat(const Region& region, int index) {
    const auto& stats = region.GetStats();
    return index < static_cast<int>(stats.size())
               ? stats[static_cast<std::size_t>(index)].StatValue()
               : 0;
}

void ChainIn(std::uint64_t& chain, std::uint64_t hash) {
    for (int byte = 0; byte < 8; ++byte) {
        chain ^= (hash >> (8 * byte)) & 0xffu;
        chain *= 1099511628211ull;
    }
}

ShipLevels StoredLevels() {
    ShipLevels levels{};
    const Prefs& store = Prefs::Current();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        levels[i] = store.FindInt(kShopKeys[i]).value_or(0);
    }
    return levels;
}

}  // namespace

CampaignPlayer::CampaignPlayer(SimSession& session, Setup setup)
    : session_(session), setup_(std::move(setup)), start_(session.now()) {}

double CampaignPlayer::Elapsed() const {
    return std::chrono::duration<double>(session_.now() - start_).count();
}

int CampaignPlayer::Money() const { return Prefs::Current().FindInt(StoreKeys::Ovela).value_or(0); }

int CampaignPlayer::Gems() const { return Prefs::Current().FindInt(StoreKeys::Gems).value_or(0); }

void CampaignPlayer::Sample() {
    // A minute passed with the game closed reads as the figures it was left with.
    while (static_cast<double>(run_.economy.size()) * 60.0 <= Elapsed()) {
        run_.economy.push_back({static_cast<int>(run_.economy.size()), Money(), Gems()});
    }
}

void CampaignPlayer::Note(std::string what, std::string detail) {
    run_.milestones.push_back({Elapsed(), std::move(what), std::move(detail)});
}

void CampaignPlayer::Watch(double seconds) {
    session_.RunFor(seconds);
    Sample();
}

CampaignRun CampaignPlayer::Play() {
    const double cap = setup_.hours * 3600.0;
    while (Elapsed() < cap && !ProcessSignals::StopRequested()) {
        NoteTutorials();
        const std::string& scene = SceneManager::activeSceneName();
        if (GameManager::instance) {
            PlayMission();
            if (run_.outcome == "stuck") break;
        } else if (scene == kMap) {
            if (!LookAtMap()) break;
        } else {
            StartUp();
        }
    }
    run_.seconds = Elapsed();
    return run_;
}

// The splash, the language choice and the opening: a first-time player
// picks a language and watches; a returning one skips the opening.
void CampaignPlayer::StartUp() {
    session_.SetFrameSeconds(kMapFrame);
    const std::string& scene = SceneManager::activeSceneName();
    if (scene == "LanguageSelection" && ScreenTaps::TapNamed(setup_.language)) {
        Note("language", setup_.language);
    }
    const bool opening = scene == "Opening";
    if (opening && !inOpening_) ++openingsSeen_;
    inOpening_ = opening;
    if (opening && openingsSeen_ > 1) ScreenTaps::TapNamed("SkipCover");
    Watch(kMapLook);
}

void CampaignPlayer::PlayMission() {
    session_.SetFrameSeconds(kSeaFrame);
    CampaignMission mission;
    mission.takenAt = Elapsed();
    mission.ocean = std::exchange(pendingOcean_, {});
    mission.scene = SceneManager::activeSceneName();
    mission.levels = StoredLevels();
    const BotRun played =
        PlayWithBot(session_, kMissionFrames,
                    setup_.seed * 7919u + static_cast<std::uint32_t>(run_.missions.size()));
    mission.decided = played.decided;
    mission.won = played.won;
    mission.rule = played.rule;
    mission.missionSeconds = played.seconds;
    mission.hash = MissionStateHash();
    ChainIn(run_.missionChain, mission.hash);
    run_.missions.push_back(mission);
    run_.milestones.push_back({mission.takenAt, "mission",
                               mission.scene + " in " + mission.ocean + ": " +
                                   (!played.decided ? "undecided"
                                    : played.won    ? "won"
                                                    : "lost") +
                                   " (" + std::string(MissionRuleName(played.rule)) + ")"});
    Sample();
    if (!played.decided) {
        run_.outcome = "stuck";
        return;
    }
    // Back through the result panel's button, once it is up.
    for (int look = 0; look < 120 && GameManager::instance; ++look) {
        ScreenTaps::TapNamed("BackToMapBtn");
        Watch(0.5);
    }
    if (GameManager::instance) run_.outcome = "stuck";
}

bool CampaignPlayer::LookAtMap() {
    session_.SetFrameSeconds(kMapFrame);
    inOpening_ = false;
    if (!onMapBefore_) Note("map");
    onMapBefore_ = true;
    if (GameDecided()) return false;
    NoteBans();
    if (Shown("OneClickCover")) {
        Watch(kMapFrame);  // the doors are moving
        return true;
    }
    if (DismissMessage()) return true;
    tutorials_.clear();
    GameObject::FindObjectsOfType(tutorials_);
    for (const Tutorial* tutorial : tutorials_) {
        if (tutorial->currStep >= 0 && tutorial->gameObject().activeInHierarchy()) {
            if (!FollowTutorial(*tutorial)) Watch(kMapLook);
            return true;
        }
    }
    if (TakeHunt() || VisitShop() || BuyShip() || HireAmbassador() || StartOperation()) {
        return true;
    }
    Idle();
    return true;
}

bool CampaignPlayer::GameDecided() {
    if (Shown("VictoryMsg")) {
        run_.outcome = "victory";
        Note("victory");
        return true;
    }
    if (Shown("DefeatMsg")) {
        run_.outcome = "defeat";
        Note("defeat");
        return true;
    }
    return false;
}

// The messages the map opens with or after a ban: read, and closed.
bool CampaignPlayer::DismissMessage() {
    for (const char* close : {"BannedOkBtn", "LaterBtn", "CloseBalMessageBtn", "CloseGemMessageBtn",
                              "CloseFBMsgBtn", "ShareCancelBtn", "CloseUpgradesBtn"}) {
        if (ScreenTaps::TapNamed(close)) {
            Watch(kDoorsSeconds);
            return true;
        }
    }
    // The low-balance message closes itself when its free coins come.
    if (Shown("LowBalMsg")) {
        Watch(kMapLook);
        return true;
    }
    return false;
}

// Does what the step asks: the map's first tutorial asks for a land, an
// ambassador and an operation, which the player gives it in the tutorial's
// land, and a ship where the rival hunts; every other step waits for its own
// button or the one it points at.
bool CampaignPlayer::FollowTutorial(const Tutorial& shown) {
    using Awaits = GameView::TutorialGuide::Awaits;
    Awaits awaits = Awaits::Nothing;
    if (const auto* guide = shown.GetComponent<GameView::TutorialGuide>()) {
        const auto step = static_cast<std::size_t>(shown.currStep);
        if (step < guide->cues.size()) awaits = guide->cues[step].awaits;
    }
    Region* selected =
        RegionHandler::instance ? RegionHandler::instance->SelectedRegion() : nullptr;
    Land* land = AsLand(selected);
    GameObject* tutorialLand = GameObject::Find(kTutorialLand);
    Land* wanted = tutorialLand ? tutorialLand->GetComponent<Land>() : nullptr;
    switch (awaits) {
        case Awaits::LandSelected:
            // The tutorial's land first, else the cheapest the step's panel
            // leaves in view: a tap on a covered land lands on the panel.
            if (!land) {
                lands_.clear();
                GameObject::FindObjectsOfType(lands_);
                std::stable_sort(lands_.begin(), lands_.end(), [&](const Land* a, const Land* b) {
                    return (a == wanted) != (b == wanted) ? a == wanted
                                                          : a->branchCost < b->branchCost;
                });
                for (Land* candidate : lands_) {
                    if (!ScreenTaps::Tap(candidate->gameObject())) continue;
                    Watch(kMapFrame);
                    if (RegionHandler::instance &&
                        RegionHandler::instance->SelectedRegion() == candidate)
                        return true;
                }
            }
            break;
        case Awaits::AmbassadorHired:
            if (land && !land->OvelaPresent() && Money() >= static_cast<int>(land->branchCost)) {
                return Choose(*land, 0);
            }
            break;
        case Awaits::OperationStarted:
            if (land && land->OvelaPresent() && land->remainingSeconds <= 0.0f) {
                return Choose(*land, 0);  // raising funds, which costs nothing
            }
            break;
        case Awaits::ShipBought:
            // A ship where the rival hunts, which the step frames: the first
            // ocean it claims.
            oceans_.clear();
            GameObject::FindObjectsOfType(oceans_);
            for (Ocean* ocean : oceans_) {
                if (ocean->OvelaPresent() || !ocean->ZOVPresent() || ocean->ZOVDemolished ||
                    Money() < ocean->shipPrice) {
                    continue;
                }
                return Choose(*ocean, 0);
            }
            break;
        case Awaits::Nothing:
            break;
    }
    if (const Button* next = ScreenTaps::TutorialButton(tutorials_)) {
        ScreenTaps::Tap(next->gameObject());
        // A player reads the next step before tapping on: a tap in the very
        // frame a step appears would come before the step listens for it.
        Watch(kTutorialRead);
        return true;
    }
    // A step pointing at a land's action with no land selected: the land it
    // talks about, so its buttons are on screen.
    if (!selected && wanted && ScreenTaps::Tap(wanted->gameObject())) {
        Watch(kTutorialRead);
        return true;
    }
    return false;
}

bool CampaignPlayer::Choose(Region& region, int index) {
    Region* selected =
        RegionHandler::instance ? RegionHandler::instance->SelectedRegion() : nullptr;
    if (selected != &region) {
        if (!ScreenTaps::Tap(region.gameObject())) return false;
        Watch(kMapFrame);
        selected = RegionHandler::instance ? RegionHandler::instance->SelectedRegion() : nullptr;
        if (selected != &region) return false;
    }
    const GameObject* panel = GameObject::Find("ActionsPanel");
    if (!panel || !panel->activeInHierarchy() || index >= panel->transform().childCount())
        return false;
    const Transform* button = panel->transform().GetChild(index);
    if (!button || !ScreenTaps::Tap(button->gameObject())) return false;
    Watch(kMapFrame);
    return true;
}

bool CampaignPlayer::HasShipWhereHunted() const {
    for (const Ocean* ocean : oceans_) {
        if (ocean->OvelaPresent() && ocean->ZOVPresent() && !ocean->ZOVDemolished) return true;
    }
    return false;
}

std::optional<int> CampaignPlayer::CheapestNeededShip() const {
    std::optional<int> cheapest;
    for (const Ocean* ocean : oceans_) {
        if (ocean->OvelaPresent() || !ocean->ZOVPresent() || ocean->ZOVDemolished) continue;
        if (!cheapest || ocean->shipPrice < *cheapest) cheapest = ocean->shipPrice;
    }
    return cheapest;
}

int CampaignPlayer::Reserve() const {
    constexpr int kMissionPrice = 50;
    if (HasShipWhereHunted()) return kMissionPrice;
    // Saving for the first ship the rival's hunts can be stopped from.
    return CheapestNeededShip().value_or(0) + kMissionPrice;
}

bool CampaignPlayer::TakeHunt() {
    oceans_.clear();
    GameObject::FindObjectsOfType(oceans_);
    lands_.clear();
    GameObject::FindObjectsOfType(lands_);
    for (Ocean* ocean : oceans_) {
        if (!ocean->HuntRunning() || !ocean->OvelaPresent() || Money() < 50) continue;
        pendingOcean_ = ocean->name();
        if (Choose(*ocean, 0)) return true;
    }
    pendingOcean_.clear();
    return false;
}

// Opens the shop whenever there are more gems than at the last visit, and
// buys levels in the order above while they are affordable.
bool CampaignPlayer::VisitShop() {
    if (Gems() <= gemsAtLastVisit_) return false;
    if (!ScreenTaps::TapNamed("UpgradesBtn")) return false;
    Watch(kDoorsSeconds);
    std::vector<GameView::ShipUpgrade*> rows;
    GameObject::FindObjectsOfType(rows);
    for (int purchase = 0; purchase < 64; ++purchase) {
        GameView::ShipUpgrade* wanted = nullptr;
        float lowest = std::numeric_limits<float>::max();
        for (GameView::ShipUpgrade* row : rows) {
            if (row->currLevel >= row->maxValue) continue;
            for (std::size_t i = 0; i < std::size(kShopKeys); ++i) {
                if (row->UpgradeName != kShopKeys[i]) continue;
                const float score = static_cast<float>(row->currLevel) + kShopBias[i];
                if (score < lowest) {
                    lowest = score;
                    wanted = row;
                }
            }
        }
        // Saved up for rather than spent on a row wanted less.
        if (!wanted || wanted->price > Gems() || !wanted->BuyBtn) break;
        if (!ScreenTaps::Tap(wanted->BuyBtn->gameObject())) break;
        Watch(kMapFrame);
    }
    gemsAtLastVisit_ = Gems();
    std::string levels;
    for (int level : StoredLevels()) levels += std::to_string(level);
    Note("upgrades", levels);
    ScreenTaps::TapNamed("CloseUpgradesBtn");
    Watch(kDoorsSeconds);
    return true;
}

bool CampaignPlayer::BuyShip() {
    Ocean* cheapest = nullptr;
    for (Ocean* ocean : oceans_) {
        if (ocean->OvelaPresent() || !ocean->ZOVPresent() || ocean->ZOVDemolished) continue;
        if (!cheapest || ocean->shipPrice < cheapest->shipPrice) cheapest = ocean;
    }
    // A second ship only with money to spare beyond the next mission.
    const int keep = HasShipWhereHunted() ? 50 : 0;
    if (!cheapest || Money() < cheapest->shipPrice + keep) return false;
    if (!Choose(*cheapest, 0)) return false;
    if (cheapest->OvelaPresent()) Note("ship", cheapest->name());
    return true;
}

// Hires where the rival sells first (its markets are what a ban takes from
// it), then anywhere else: every ambassador raises funds for nothing.
bool CampaignPlayer::HireAmbassador() {
    Land* best = nullptr;
    for (Land* land : lands_) {
        if (land->OvelaPresent()) continue;
        const auto better = [&](const Land& a, const Land& b) {
            const bool aSells = a.ZOVPresent() && !a.ZOVDemolished;
            const bool bSells = b.ZOVPresent() && !b.ZOVDemolished;
            return aSells != bSells ? aSells : a.branchCost < b.branchCost;
        };
        if (!best || better(*land, *best)) best = land;
    }
    if (!best || Money() - static_cast<int>(best->branchCost) < Reserve()) return false;
    return Choose(*best, 0);
}

// Every idle ambassador goes to work: a protest where enough are against
// whaling, a campaign where too few are, and raising funds where the rival
// is banned already or the money is kept for a ship.
bool CampaignPlayer::StartOperation() {
    for (Land* land : lands_) {
        if (!land->OvelaPresent() || land->remainingSeconds > 0.0f) continue;
        const int spare = Money() - Reserve();
        int choice = 0;
        if (!land->ZOVDemolished) {
            const bool protest = Stat(*land, kAgainstStat) >= kProtestWorthAgainst;
            const int price = protest ? land->protest.price : land->awarenessCmpn.price;
            if (spare >= price) choice = protest ? 2 : 1;
        }
        if (Choose(*land, choice)) return true;
    }
    return false;
}

bool CampaignPlayer::AnyOperationRunning() const {
    return std::any_of(lands_.begin(), lands_.end(),
                       [](const Land* land) { return land->remainingSeconds > 0.0f; });
}

bool CampaignPlayer::AnythingAffordable() const {
    const int money = Money();
    for (const Land* land : lands_) {
        if (land->OvelaPresent() && land->remainingSeconds <= 0.0f) return true;  // funds are free
        if (!land->OvelaPresent() && money >= static_cast<int>(land->branchCost)) return true;
    }
    if (const auto ship = CheapestNeededShip(); ship && money >= *ship) return true;
    return HasShipWhereHunted() && money >= 50;
}

// Nothing to do this look: a player with a ship where the rival hunts keeps
// the map open for the next hunt; one without leaves the game until the
// next operation ends.
void CampaignPlayer::Idle() {
    const double now = Elapsed();
    const bool running = AnyOperationRunning();
    if (!running && !AnythingAffordable()) {
        if (!deadSince_) deadSince_ = now;
    } else if (deadSince_) {
        if (now - *deadSince_ >= kDeadEndSeconds) run_.deadEnds.push_back({*deadSince_, now});
        deadSince_.reset();
    }
    if (running && !HasShipWhereHunted()) {
        float soonest = std::numeric_limits<float>::max();
        for (const Land* land : lands_) {
            if (land->remainingSeconds > 0.0f) soonest = std::min(soonest, land->remainingSeconds);
        }
        SimStep close;
        close.kind = SimStep::Kind::Close;
        close.value = std::ceil(soonest) + 1.0;
        std::string error;
        if (session_.Apply(close, error)) {
            Sample();
            return;
        }
    }
    Watch(kMapLook);
}

// A tutorial read to its end stores its flag: the map's two and the sea's.
void CampaignPlayer::NoteTutorials() {
    for (const char* flag : {StoreKeys::ManagementTutorialDone, StoreKeys::AmbassadorTutorialDone,
                             StoreKeys::GameplayTutorialDone}) {
        if (!Prefs::Current().HasKey(flag) ||
            std::find(tutorialsNoted_.begin(), tutorialsNoted_.end(), flag) !=
                tutorialsNoted_.end())
            continue;
        Note("tutorial", flag);
        tutorialsNoted_.push_back(flag);
    }
}

void CampaignPlayer::NoteBans() {
    std::vector<Land*> lands;
    GameObject::FindObjectsOfType(lands);
    for (const Land* land : lands) {
        if (!land->ZOVDemolished ||
            std::find(bannedNoted_.begin(), bannedNoted_.end(), land->name()) != bannedNoted_.end())
            continue;
        // Bans stored before this run's first look (none on a fresh save) count too.
        Note(bannedNoted_.empty() ? "first ban" : "ban", land->name());
        bannedNoted_.push_back(land->name());
    }
}
