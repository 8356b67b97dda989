#pragma once

#include "progress/global_vals.h"

#include <optional>

// What one mission did to the organisation's money, line by line: the result
// screen lists these lines and the map floats them over the ocean on return,
// so the balance the player finds there is explained by what was shown.
struct MissionReceipt {
    // Paid on the map to take control of a hunt.
    static constexpr int kEntryPrice = 50;
    // Booked against the organisation for every whale the mission lost.
    static constexpr int kPricePerWhaleLost = 50;

    int ocean = GlobalVals::kNoOcean;  // the ocean played, or none for a mission started directly
    int entryPaid = 0;                 // already paid before the mission loaded
    int whalesLostCost = 0;
    int damageShare = 0;  // a fifth of the value of the rival's vessels destroyed
    int whalesTreated = 0;

    // The lines of a mission with these scores played in `ocean`; only a
    // mission bought on the map has paid its entry.
    static MissionReceipt Of(int damage, int treated, int lost, int ocean);
    // The balance's change over the whole mission, its entry included.
    int net() const { return damageShare + whalesTreated - whalesLostCost - entryPaid; }

    // The receipt of the last mission booked, kept in memory until the map
    // floats it; a game closed before the map loads books the money all the
    // same, only without the floating lines.
    static void Keep(const MissionReceipt& receipt);
    static std::optional<MissionReceipt> Take();
};
