#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// Something the player can buy in a region: a localised name, a price and
// what happens when it is bought, and for an operation what the player can
// expect of it.
class RegionAction {
public:
    // What an operation brings: how long it runs, and its gain where it is known beforehand.
    struct Outlook {
        int seconds = 0;
        std::optional<std::int64_t> gain;
    };

    RegionAction() = default;
    RegionAction(std::string name, int price, std::function<void()> action)
        : action_(std::move(action)), actionName_(std::move(name)), price_(price) {}

    const std::function<void()>& Action() const { return action_; }
    const std::string& ActionName() const { return actionName_; }
    int Price() const { return price_; }
    const std::optional<Outlook>& outlook() const { return outlook_; }
    void SetOutlook(Outlook outlook) { outlook_ = outlook; }

private:
    std::function<void()> action_;
    std::string actionName_;
    int price_ = 0;
    std::optional<Outlook> outlook_;
};
