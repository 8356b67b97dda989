#pragma once

#include "management/company.h"
#include "management/land.h"
#include "management/ocean.h"
#include "platform/scene.h"

#include <vector>

// The whaling company: a Company that also keeps a stock of whale products and
// the oceans it whales in. Both registers are rebuilt at every load by the
// regions, which register themselves before their first frame; their order is
// the order of registration.
class ZOV : public Company {
public:
    // Units of product one hunted whale adds to the stock.
    int ProductsPerWhale = 0;

    // Balance first, then the stock, which also takes in the whales the last
    // mission's whalers took.
    void Awake() override;

    void RegisterMarket(Land& land);
    void RegisterWhalingSpot(Ocean& spot);
    // Adds `increment` whales' worth of product and stores the stock. Wraps at
    // 32 bits rather than overflow.
    void IncreaseProductReserves(int increment);

    int WhaleReserves() const { return whaleReserves; }
    const std::vector<Ref<Ocean>>& WhalingZones() const { return whalingZones; }

private:
    // Units of product. Replaced in Awake by the stored stock (100 on a fresh store).
    int whaleReserves = 500;
    std::vector<Ref<Ocean>> whalingZones;
};
