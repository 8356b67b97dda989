#include "platform/prefs.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace {

// The store held in a map only. Ordered by key so Entries() needs no sort, and
// keyed with std::less<> so lookups by string_view do not build a string.
class MemoryPrefs final : public Prefs {
public:
    explicit MemoryPrefs(bool standIn) : standIn_(standIn) {}

    void SetInt(std::string_view key, std::int32_t value) override { Store(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        // A rewritten text (a timer's stamp) goes into the buffer it had.
        if (auto it = values_.find(key); it != values_.end()) {
            if (auto* text = std::get_if<std::string>(&it->second)) {
                text->assign(value);
                return;
            }
        }
        Store(key, std::string(value));
    }

    std::optional<std::int32_t> FindInt(std::string_view key) const override {
        return Find<std::int32_t>(key);
    }
    std::optional<std::string> FindString(std::string_view key) const override {
        return Find<std::string>(key);
    }
    bool HasKey(std::string_view key) const override { return values_.contains(key); }
    void DeleteAll() override { values_.clear(); }

    bool replacesRefusedSave() const override { return standIn_; }

    std::vector<Entry> Entries() const override {
        std::vector<Entry> entries;
        entries.reserve(values_.size());
        for (const auto& [key, value] : values_) entries.push_back({key, value});
        return entries;
    }

protected:
    // The map as it was, put back if the scope does not commit. A copy of a
    // few hundred short keys, once per booking.
    void BeginTransaction() override { before_ = values_; }
    bool CommitTransaction() override {
        before_.reset();
        return true;
    }
    void RollBackTransaction() override {
        if (before_) values_ = std::move(*before_);
        before_.reset();
    }

private:
    void Store(std::string_view key, Value value) {
        // Rewriting a key is the common case (balances, timers): reuse its node.
        if (auto it = values_.find(key); it != values_.end()) {
            it->second = std::move(value);
        } else {
            values_.emplace(key, std::move(value));
        }
    }

    template <class Kind>
    std::optional<Kind> Find(std::string_view key) const {
        const auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        if (const Kind* value = std::get_if<Kind>(&it->second)) return *value;
        return std::nullopt;
    }

    using Values = std::map<std::string, Value, std::less<>>;
    Values values_;
    std::optional<Values> before_;  // while a transaction is open
    bool standIn_;
};

}  // namespace

std::unique_ptr<Prefs> MakeMemoryPrefs() { return std::make_unique<MemoryPrefs>(false); }

std::unique_ptr<Prefs> MakeStandInPrefs() { return std::make_unique<MemoryPrefs>(true); }
