#pragma once

#include <functional>
#include <string>
#include <utility>

// Something the player can buy in a region: a localised name, a price and
// what happens when it is bought.
class RegionAction {
public:
    RegionAction() = default;
    RegionAction(std::string name, int price, std::function<void()> action)
        : action_(std::move(action)), actionName_(std::move(name)), price_(price) {}

    const std::function<void()>& Action() const { return action_; }
    const std::string& ActionName() const { return actionName_; }
    int Price() const { return price_; }

private:
    std::function<void()> action_;
    std::string actionName_;
    int price_ = 0;
};
