// The rival's timed behaviour: hunts, branches, whaling spots, marketing and
// the monthly settlement. The stock and the registers are in zov.cpp.
#include "management/land.h"
#include "management/ocean.h"
#include "management/zov.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ref.h"
#include "platform/time.h"
#include "progress/global_functions.h"
#include "progress/store_keys.h"

#include <algorithm>
#include <cstdint>

namespace {

// Whether `cost` is at most a third of `balance`, the division truncated toward
// zero; a negative balance affords nothing.
bool AffordsAThird(std::int64_t cost, std::int32_t balance) {
    return cost <= static_cast<std::int64_t>(balance / 3);
}

template <class Item>
bool Holds(const std::vector<Ref<Item>>& list, const Item& item) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<Item>& held) { return held.get() == &item; });
}

}  // namespace

// A refused branch or spot is tried again every frame, often for the whole
// session (the first ocean is held until the tutorial is done), so the walk
// over every object and component is paid only when that set has changed.
template <class Region>
const std::vector<Region*>& ZOV::ActiveRegions<Region>::Current() {
    const std::uint64_t now = GameObject::ActiveSetRevision();
    if (now != revision) {
        found.clear();
        GameObject::FindObjectsOfType(found);
        revision = now;
    }
    return found;
}

void ZOV::Update() {
    const float frame = Time::deltaTime();
    for (OperationVar* timer :
         {&fishing, &newBranchCreation, &marketing, &newWhlingSpot, &monthTick}) {
        timer->remainingTime -= frame;
    }
    Log::Debug("ZOV next whaling zone: ", currWhalingZoneInd);
    TryHunt();
    if (newBranchCreation.remainingTime < 0.0f) MakeNewBranch();
    if (newWhlingSpot.remainingTime < 0.0f) FindNewWhalingSpot();
    if (marketing.remainingTime < 0.0f) RunMarketing();
    if (monthTick.remainingTime < 0.0f) {
        CalculateMonthlyProfit();
        monthTick.remainingTime = monthTick.Interval;
    }
}

void ZOV::TryHunt() {
    const int zones = static_cast<int>(whalingZones.size());
    if (fishing.remainingTime >= 0.0f || currWhalingZoneInd >= zones) return;
    Ocean* ocean = whalingZones[static_cast<std::size_t>(currWhalingZoneInd)].get();
    if (ocean && ocean->StartWhaling()) {
        fishing.remainingTime = fishing.Interval;
        GlobalFunctions::SetLastFishingTime();
        // Every open whaling ground adds to the stock when a hunt sets out.
        for (const Ref<Ocean>& zone : whalingZones) {
            if (zone && !zone->ZOVDemolished) IncreaseProductReserves(10);
        }
    }
    currWhalingZoneInd = (currWhalingZoneInd + 1) % zones;
}

void ZOV::MakeNewBranch() {
    const std::vector<Land*>& lands = lands_.Current();
    if (lands.empty()) return;
    Land& land = *lands[static_cast<std::size_t>(Random::Range(0, static_cast<int>(lands.size())))];
    Log::Debug("ZOV looks for a branch with a balance of ", bankBalance());
    if (Holds(branches, land)) return;
    if (WhaleReserves() < land.consumers().StatValue()) return;
    if (!AffordsAThird(land.branchCost, bankBalance())) return;
    Log::Debug("ZOV opens a branch in ", land.name());
    land.EstablishZOV();
    branches.emplace_back(land);
    TakeLoss(land.branchCost);
    GlobalFunctions::SetLastBrnchCreationTime();
    newBranchCreation.remainingTime = newBranchCreation.Interval;
}

void ZOV::FindNewWhalingSpot() {
    const std::vector<Ocean*>& oceans = oceans_.Current();
    if (oceans.empty()) return;
    // Until the first tutorial is done the rival keeps to the first ocean, where the tutorial
    // points.
    const int index = Prefs::Current().HasKey(StoreKeys::ManagementTutorialDone)
                          ? Random::Range(0, static_cast<int>(oceans.size()))
                          : 0;
    Ocean& ocean = *oceans[static_cast<std::size_t>(index)];
    if (Holds(whalingZones, ocean)) return;
    if (!AffordsAThird(ocean.shipPrice, bankBalance())) return;
    ocean.EstablishZOV();
    whalingZones.emplace_back(ocean);
    TakeLoss(static_cast<std::uint32_t>(std::max(ocean.shipPrice, 0)));
    GlobalFunctions::SetLastNewSpotTime();
    newWhlingSpot.remainingTime = newWhlingSpot.Interval;
}

void ZOV::RunMarketing() {
    // Re-armed, and applied, only while some branch is still open for business.
    for (const Ref<Land>& branch : branches) {
        Land* land = branch.get();
        if (!land || land->ZOVDemolished) continue;
        GlobalFunctions::SetLastMarketingTime();
        marketing.remainingTime = marketing.Interval;
        land->StartZOVMarketing();
    }
}

void ZOV::CalculateMonthlyProfit() {
    for (const Ref<Land>& branch : branches) {
        Land* land = branch.get();
        if (!land) continue;
        const int consumers = land->consumers().StatValue();
        if (WhaleReserves() < consumers) {
            // The stock cannot supply this market, banned or not: a tenth of the branch's cost.
            const float scaled = static_cast<float>(land->branchCost) * 0.1f;
            const auto penalty = static_cast<std::uint32_t>(scaled);
            Log::Debug("ZOV pays a penalty of ", penalty, " in ", land->name());
            TakeLoss(penalty);
            Log::Debug("ZOV balance after the penalty: ", bankBalance());
        } else if (!land->ZOVDemolished) {
            // Stored at once: a game closed before the next hunt keeps the sale.
            whaleReserves -= consumers;
            GlobalFunctions::SetWhaleReserves(whaleReserves);
            const std::int64_t sales = static_cast<std::int64_t>(consumers) * land->branchCost;
            const float scaled = static_cast<float>(sales) * 0.005f;
            TakeProfit(scaled > 0.0f ? static_cast<std::uint32_t>(scaled) : 0u);
        }
    }
    GlobalFunctions::SetLastMnthTime();
}
