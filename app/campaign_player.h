#pragma once

#include "app/sim_session.h"
#include "mission/game_manager.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Land;
class Ocean;
class Region;
class Tutorial;

// The upgrade levels the store holds, in the shop's order: the main, side
// and rear guns, the missile, speed, handling and armour.
using ShipLevels = std::array<int, 7>;

// One mission the campaign took: where, with what ship, and how it ended.
struct CampaignMission {
    double takenAt = 0.0;  // game seconds since the first launch
    std::string ocean;     // the map's ocean whose hunt it stopped
    std::string scene;     // "Ocean n"
    ShipLevels levels{};
    bool decided = false;
    bool won = false;
    MissionRule rule = MissionRule::Undecided;
    double missionSeconds = 0.0;
    std::uint64_t hash = 0;  // the mission's state at its decision
};

struct CampaignMilestone {
    double at = 0.0;
    std::string what;    // "first ban", "ban", "ship", "victory", ...
    std::string detail;  // the region, or empty
};

// The player's money and gems at a whole game minute.
struct CampaignSample {
    int minute = 0;
    int money = 0;
    int gems = 0;
};

// A stretch in which the player could afford nothing useful and nothing ran.
struct CampaignDeadEnd {
    double from = 0.0;
    double to = 0.0;
};

struct CampaignRun {
    std::string outcome = "cap";  // "victory", "defeat", "cap", or "stuck" at sea
    double seconds = 0.0;         // game time at the end
    std::vector<CampaignMilestone> milestones;
    std::vector<CampaignMission> missions;
    std::vector<CampaignSample> economy;
    std::vector<CampaignDeadEnd> deadEnds;
    // FNV-1a over every mission's hash in order: one figure for the whole run.
    std::uint64_t missionChain = 14695981039346656037ull;
};

// A competent player of the whole game, from a first launch on a fresh save:
// it chooses the language, watches the opening, does what every tutorial
// step asks, and then plays the map (ambassadors, operations, ships, the
// shop) and every hunt it can reach at sea with the sea bot, until the game
// is won or lost or the time runs out. It acts only as a player does: taps
// on what the screen shows and the runner's clock; it reads the screen's
// figures and never writes the store. Long operations with nothing else to
// do are waited out by closing the game, as a player leaves it.
class CampaignPlayer {
public:
    struct Setup {
        std::uint32_t seed = 1;
        double hours = 40.0;               // game time before it stops undecided
        std::string language = "English";  // the language button it taps
    };

    // `session` runs on a fixed clock, from the splash, with no language forced.
    CampaignPlayer(SimSession& session, Setup setup);
    CampaignRun Play();

private:
    double Elapsed() const;
    void Sample();
    void Note(std::string what, std::string detail = {});
    void Watch(double seconds);

    void StartUp();
    void PlayMission();
    // One look at the map and what it leads to; false once the game is decided.
    bool LookAtMap();
    bool GameDecided();
    bool DismissMessage();
    bool FollowTutorial(const Tutorial& shown);
    bool TakeHunt();
    bool VisitShop();
    bool BuyShip();
    bool HireAmbassador();
    bool StartOperation();
    void Idle();

    // Selects the region (unless it is selected) and taps its action at `index`.
    bool Choose(Region& region, int index);
    int Money() const;
    int Gems() const;
    // What a mission is kept in hand for while a ship waits where the rival hunts.
    int Reserve() const;
    bool HasShipWhereHunted() const;
    std::optional<int> CheapestNeededShip() const;
    bool AnyOperationRunning() const;
    bool AnythingAffordable() const;
    void NoteBans();
    void NoteTutorials();

    SimSession& session_;
    Setup setup_;
    SystemTime start_;
    CampaignRun run_;
    std::string pendingOcean_;  // the ocean whose hunt the last "Protect Whales" took
    std::optional<double> deadSince_;
    int gemsAtLastVisit_ = -1;
    int openingsSeen_ = 0;
    bool inOpening_ = false;
    bool onMapBefore_ = false;
    std::vector<std::string> tutorialsNoted_;
    std::vector<std::string> bannedNoted_;
    std::vector<Land*> lands_;
    std::vector<Ocean*> oceans_;
    std::vector<Tutorial*> tutorials_;
};
