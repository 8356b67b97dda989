#pragma once

#include "management/company.h"
#include "platform/ref.h"

#include <cstdint>
#include <vector>

class Land;
class Ocean;

// The whaling company: a Company that also keeps a stock of whale products and
// the oceans it whales in. Both registers are rebuilt at every load by the
// regions, which register themselves before their first frame; their order is
// the order of registration.
//
// It acts by itself on five real-time timers kept as stored points in time, so
// it goes on while the game is closed, firing each timer at most once for all
// the time that passed. A timer whose attempt is refused stays expired and
// tries again on the next frame, with a fresh random draw; the lands and
// oceans it draws from are kept between frames and collected again only when
// the scene's set of active objects has changed.
class ZOV : public Company {
public:
    struct OperationVar {
        float Interval = 60.0f;      // seconds between two actions; set in the scene
        float remainingTime = 0.0f;  // seconds until the next; below 0 means due
    };

    OperationVar newBranchCreation;
    OperationVar newWhlingSpot;
    OperationVar fishing;
    OperationVar marketing;
    OperationVar monthTick;

    // Units of product one hunted whale adds to the stock.
    int ProductsPerWhale = 0;

    // Balance first, then the stock, which also takes in the whales the last
    // mission's whalers took.
    void Awake() override;

    void Update() override;
    // Opens a branch in a random land the company can supply and afford.
    void MakeNewBranch();
    // Claims an ocean: the first one until the first tutorial is done, then a random one.
    void FindNewWhalingSpot();
    // Settles every branch: profit where the stock covers its consumers, a penalty where not.
    void CalculateMonthlyProfit();

    void RegisterMarket(Land& land);
    void RegisterWhalingSpot(Ocean& spot);
    // Adds `increment` whales' worth of product and stores the stock. Wraps at
    // 32 bits rather than overflow.
    void IncreaseProductReserves(int increment);

    int WhaleReserves() const { return whaleReserves; }
    const std::vector<Ref<Ocean>>& WhalingZones() const { return whalingZones; }

private:
    void TryHunt();
    void RunMarketing();

    int currWhalingZoneInd = 0;  // next ocean of the hunting rotation; not stored
    // The active lands and oceans of the scene, in creation order, as of the
    // revision beside each (0: never collected).
    template <class Region>
    struct ActiveRegions {
        std::vector<Region*> found;
        std::uint64_t revision = 0;
        const std::vector<Region*>& Current();
    };
    ActiveRegions<Land> lands_;
    ActiveRegions<Ocean> oceans_;
    // Units of product. Replaced in Awake by the stored stock (100 on a fresh store).
    int whaleReserves = 500;
    std::vector<Ref<Ocean>> whalingZones;
};
