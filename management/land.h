#pragma once

#include "management/ovela_operation.h"
#include "management/region.h"
#include "platform/event.h"
#include "platform/registered.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Routine;

// A land of the map: public opinion about whaling in one country. The player
// hires an ambassador, then runs one operation at a time (raise funds,
// awareness campaign, protest). An operation is paid when it starts, lasts a
// set number of real seconds that keep counting while the game is closed
// (through the stored operation record), and applies its effect at its end.
// A protest that drives the pressure to 100 bans the rival from the land.
class Land : public Region, public Registered<Land> {
public:
    // What an ambassador runs, in the order of the land's action buttons.
    enum class Operation { RaiseFunds, AwarenessCampaign, Protest };

    Land();

    int ambassadorSalary = 0;
    Event<> operationStarted;  // the player started an operation here
    std::uint32_t branchCost =
        0;  // ambassador price; also the rival's branch price and settlement base
    OperationVar fundRaising;
    OperationVar awarenessCmpn;
    OperationVar protest;
    float remainingSeconds = 0.0f;  // of the running operation; 0 or less when none runs
    OvelaOperation currOperation;
    int startConsumerAmt = 0;  // figures used while the store holds none
    int startAgnstWhling = 0;
    int startIgnrntPpl = 0;

    // The consumers statistic, read by the rival; the first of the panel's statistics.
    RegionStat& consumers() { return stats[0]; }

    void BuyAsset() override;
    void CreateAssetAction() override;
    std::optional<std::vector<RegionAction>> GetOptions() override;

    // Pays and starts the operation, or shows the low balance message instead.
    void StartOperation(Operation operation);
    // Stops the running operation without its effect or a refund.
    void CancelOperations();
    // The rival's marketing: moves a few undecided people to the consumers.
    void StartZOVMarketing();
    // What a fund raising pays here: fixed by the land's price and its
    // people against at the start of the game.
    std::uint32_t FundsProfit() const;

    void Start() override;

    // The remaining seconds of the operation the store holds for this land,
    // as Start works them out (0 or less when none is left to run): readable
    // before the land has started.
    float StoredRemainingSeconds() const;

private:
    enum Stat { kConsumers = 0, kAgainst = 1, kIgnorant = 2, kPressure = 3 };

    static constexpr std::array kOperations{Operation::RaiseFunds, Operation::AwarenessCampaign,
                                            Operation::Protest};
    struct OperationRow;
    static const OperationRow& RowOf(Operation operation);
    // The operation stored under `identifier`, if any is.
    static std::optional<Operation> FindOperation(std::string_view identifier);
    static const std::string& RememberedName(Operation operation);

    Routine RunOperation(Operation operation);
    void Funds();
    void Awareness();
    void Protest();
    void StoreStat(Stat stat);
    void FloatGain(const std::string& operation, std::int64_t amount);
};
