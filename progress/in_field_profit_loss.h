#pragma once

#include <map>
#include <string>
#include <string_view>

// Carries a mission's money results back to the management map, in memory for
// the lifetime of the process. The mission writes them when its result screen
// opens; each company applies and clears its own entries when the map creates
// it. A write replaces the previous value: results of two missions are not
// added up.
//
// The entries are also kept in the progress store until they are cleared:
// the totals and the progress level are stored the moment the result shows,
// so a player who quits before reaching the map must not lose the money side
// of the same result. A fresh process reads them back. The whales the rival's
// whalers carry off are counted in memory while the mission runs and stored
// with the mission's result.
class InFieldProfitLoss {
public:
    InFieldProfitLoss() = delete;

    // Entries are a company's name followed by "Loss" or "Profit", plus
    // "ZOVWhalesHunted". Holds the five known entries at 0 after first use.
    static inline std::map<std::string, int> companyPLInField;

    static int GetLoss(std::string_view companyName);
    static int GetProfit(std::string_view companyName);
    static void SetLoss(std::string_view companyName, int loss);
    static void SetProfit(std::string_view companyName, int profit);
    static int GetWhalesHunted();
    static void SetWhalesHunted(int value);
    // Adds to the running mission's count, in memory until its result is recorded.
    static void CountWhalesHunted(int number);

    // What a finished mission owes each side: the rival loses the damage dealt
    // to it; the organisation earns the whales treated plus a fifth of the
    // damage, and loses 50 per whale lost; and the whales carried off so far.
    static void RecordMissionResult(int damage, int treated, int lost);

private:
    static void Initialize();
    // A money entry: in memory, or the stored copy when memory lacks it.
    static int GetMoney(const std::string& key);
    static void SetMoney(const std::string& key, int value);
    static int GetValue(const std::string& key);
    static void SetValue(const std::string& key, int value);

    static inline bool initialized = false;
};
