#pragma once

#include <string>
#include <utility>

// One figure of a region as the panels list it: a localised name and a value.
class RegionStat {
public:
    RegionStat() = default;
    RegionStat(std::string statName, int statValue)
        : statValue_(statValue), statName_(std::move(statName)) {}

    const std::string& StatName() const { return statName_; }
    int StatValue() const { return statValue_; }
    void SetStatValue(int value) { statValue_ = value; }

private:
    int statValue_ = 0;
    std::string statName_;
};
