#pragma once

#include "management/region.h"
#include "platform/game_object.h"
#include "platform/registered.h"
#include "progress/mission_receipt.h"

#include <optional>
#include <vector>

class Routine;

// An ocean of the map with its whales. The rival claims it and hunts there:
// a hunt lasts 30 seconds of play, shows a whaling indicator and takes one or
// two whales. While a hunt runs where the player has a ship, the player can
// pay to take control, which launches an ocean mission.
class Ocean : public Region, public Registered<Ocean> {
public:
    // Seconds a hunt lasts, counted in frames of the loaded map.
    static constexpr float kHuntSeconds = 30.0f;
    // Price of taking control of a hunt.
    static constexpr int kTakeControlPrice = MissionReceipt::kEntryPrice;

    int shipPrice = 0;  // the player's ship here; also the rival's price of claiming it

    void BuyAsset() override;
    void CreateAssetAction() override;
    std::optional<std::vector<RegionAction>> GetOptions() override;

    // Starts a hunt; false when the rival is banned here, fewer than 2 whales
    // are left, or a hunt already runs.
    bool StartWhaling();
    // "Protect Whales": pays and loads the mission for this hunt.
    void TakeControl();

    int whalePopulation() const { return WhalePopulation; }
    void SetWhalePopulation(int population) { WhalePopulation = population; }
    bool HuntRunning() const { return static_cast<bool>(whalingIndicator); }
    // Seconds the running hunt has left, 0 when none runs.
    float huntSecondsLeft() const { return HuntRunning() ? kHuntSeconds - huntElapsed_ : 0.0f; }

    void Start() override;

private:
    Routine Whaling();
    // Floats the lines of the mission just played here over the ocean, one
    // after another once the doors are open, so the balance's change is read
    // as the result screen listed it.
    Routine FloatReceipt(MissionReceipt receipt);

    int WhalePopulation = 0;           // the scene's value until a hunt has stored one
    Ref<GameObject> whalingIndicator;  // while it exists, a hunt runs here
    float huntElapsed_ = 0.0f;
};
