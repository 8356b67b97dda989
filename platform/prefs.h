#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The key-value preference store: text keys holding a 32-bit integer or a text.
// A key keeps the kind it was last written with; reading it as the other kind
// gives the default. Every write is committed before the call returns, so the
// game may be killed at any moment without losing a change; inside a
// PrefsTransaction (platform/prefs_transaction.h) the writes are read back at
// once and committed together at its end, or not at all.
class Prefs {
public:
    using Value = std::variant<std::int32_t, std::string>;

    // The save was damaged and its last good copy took its place: what was
    // played after the copy was made is lost, and the player must be told.
    struct RestoredSave {
        std::string copyMadeAt;     // local date and time, "2026-03-02 14:05"
        std::string damagedKeptAs;  // where the damaged file was kept
    };

    // Why a save that was read cannot take writes now: there is no room for
    // them on the disk, or the file has reached the size the game may write.
    enum class NoRoom { DiskFull, FileSizeLimit };

    struct Entry {
        std::string key;
        Value value;
    };

    virtual ~Prefs() = default;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // The value if the key holds one of that kind.
    virtual std::optional<std::int32_t> FindInt(std::string_view key) const = 0;
    virtual std::optional<std::string> FindString(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteAll() = 0;
    // Every key with its value, sorted by key.
    virtual std::vector<Entry> Entries() const = 0;
    // True when the player's save could not be used (damaged, locked, from a
    // newer build) and this store stands in for it in memory: nothing of this
    // session will be kept, and the player must be told before playing on.
    virtual bool replacesRefusedSave() const { return false; }
    // Set when this session plays on the last good copy of a damaged save.
    virtual const RestoredSave* restoredSave() const { return nullptr; }
    // Set while the save was read but its file cannot be written for want of
    // room: play goes on, kept in memory, and everything waiting is written
    // together once there is room (tried again at every write, scene change
    // and exit). The player must be told that until then nothing is saved.
    virtual std::optional<NoRoom> waitingForRoom() const { return std::nullopt; }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const {
        return FindInt(key).value_or(defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const {
        auto found = FindString(key);
        return found ? std::move(*found) : std::string(defaultValue);
    }

    // The store of the running engine.
    static Prefs& Current();

    // True while a PrefsTransaction is open on this store.
    bool inTransaction() const { return openScopes_ > 0; }

protected:
    // The outermost scope's start and end (PrefsTransaction keeps the count).
    // Commit keeps every write since Begin (a store whose file refuses them
    // keeps them waiting, together), or, when it returns false, none: the
    // store then reads as it did before Begin. Roll back keeps none.
    virtual void BeginTransaction() = 0;
    virtual bool CommitTransaction() = 0;
    virtual void RollBackTransaction() = 0;

private:
    friend class PrefsTransaction;
    int openScopes_ = 0;
    bool scopeAbandoned_ = false;  // an inner scope ended without Commit
};

// A store kept in memory only: for tests, and the fallback when the file
// cannot be opened.
std::unique_ptr<Prefs> MakeMemoryPrefs();
// A store in memory standing in for a save that was refused: as above, and it
// says replacesRefusedSave().
std::unique_ptr<Prefs> MakeStandInPrefs();

// The store's JSON form, {"key": value, ...} sorted by key, for tools and logs.
std::string PrefsToJson(const Prefs& prefs);
