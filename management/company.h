#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"

#include <cstdint>
#include <string>
#include <vector>

class Land;

// One side of the contest on the management map, with a bank balance. The
// balance is loaded from the store in Awake, takes in what the last mission left
// in the mission ledger, and is stored again after every change, so quitting at
// any moment loses no money. Awake runs before any region starts, so regions
// can rely on the balance.
class Company : public Component {
public:
    // Raised after every change of the balance, even by 0.
    Event<> BalanceUpdated;
    // Store key of the balance and prefix of the ledger entries: "Ovela" or "ZOV".
    std::string companyName;
    // Balance when the store holds none for `companyName`.
    int startingBankBal = 0;

    void Awake() override;

    // Neither checks the balance: callers that must not overdraw check first.
    // Both wrap at 32 bits rather than overflow.
    void TakeLoss(std::uint32_t loss);
    void TakeProfit(std::uint32_t profit);

    // May be negative.
    std::int32_t bankBalance() const { return bankBalance_; }
    const std::vector<Ref<Land>>& Branches() const { return branches; }

protected:
    // Lands where the company keeps a branch, in the order they were added;
    // only the rival opens any.
    std::vector<Ref<Land>> branches;

private:
    void ChangeBalance(std::uint32_t newBits);

    std::int32_t bankBalance_ = 0;
};
