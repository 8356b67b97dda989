#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Identifies a listener added as a callable, for removing it later.
struct EventToken {
    std::uint64_t value = 0;
    constexpr bool operator==(const EventToken&) const = default;
};

// A multicast event. Listeners are called in the order they were added; the
// game's rules depend on that order. A listener is either a member function of
// a component (removed by the same pair, and dropped once the component is
// destroyed) or a callable (removed by its token). Adding or removing during a
// raise is safe and takes effect from the next raise. Raising allocates nothing.
//
// Copying an event gives an empty one: listeners are run-time wiring, not data,
// so a cloned component starts unsubscribed.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) {}
    // Assigning keeps this event's own listeners, so a self-assignment is no different.
    Event& operator=(const Event&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)

    template <class C>
    requires std::is_base_of_v<Component, C>
    void AddListener(C* owner, void (C::*method)(Args...)) {
        Listener listener;
        listener.owner = Ref<Component>(static_cast<Component*>(owner));
        listener.bound = true;
        static_assert(sizeof(method) <= sizeof(listener.methodKey));
        std::memcpy(listener.methodKey, &method, sizeof(method));
        listener.call = [method](Component* target, Args... args) {
            (static_cast<C*>(target)->*method)(args...);
        };
        Add(std::move(listener));
    }

    template <class C>
    requires std::is_base_of_v<Component, C>
    void RemoveListener(C* owner, void (C::*method)(Args...)) {
        unsigned char key[sizeof(Listener::methodKey)] = {};
        std::memcpy(key, &method, sizeof(method));
        const ObjectId ownerId = Ref<Component>(static_cast<Component*>(owner)).id();
        for (Listener& listener : listeners_) {
            if (listener.bound && listener.removedAt == 0 && listener.owner.id() == ownerId &&
                std::memcmp(listener.methodKey, key, sizeof(key)) == 0) {
                MarkRemoved(listener);
                return;
            }
        }
    }

    EventToken AddListener(std::function<void(Args...)> callable) {
        Listener listener;
        listener.call = [callable = std::move(callable)](Component*, Args... args) {
            callable(args...);
        };
        listener.token = EventToken{++nextToken_};
        const EventToken token = listener.token;
        Add(std::move(listener));
        return token;
    }

    void RemoveListener(EventToken token) {
        for (Listener& listener : listeners_) {
            if (listener.token == token && listener.removedAt == 0) {
                MarkRemoved(listener);
                return;
            }
        }
    }

    void RemoveAllListeners() {
        for (Listener& listener : listeners_) {
            if (listener.removedAt == 0) MarkRemoved(listener);
        }
    }

    void Raise(Args... args) {
        const std::uint64_t raise = ++raiseSerial_;
        ++raiseDepth_;
        // Entries added during this raise sit past `count` (a deque keeps the
        // running listener in place while others are appended); removed ones
        // stay until the outermost raise ends, so indices are stable.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Listener& listener = listeners_[i];
            if (listener.addedAt >= raise) continue;
            if (listener.removedAt != 0 && listener.removedAt < raise) continue;
            Component* target = nullptr;
            if (listener.bound) {
                target = listener.owner.get();
                if (!target) {
                    if (listener.removedAt == 0) MarkRemoved(listener);
                    continue;
                }
            }
            listener.call(target, args...);
        }
        if (--raiseDepth_ == 0 && pendingRemovals_ > 0) Compact();
    }

    // Tells a ScopedListener whether this event still exists when it lets go.
    std::weak_ptr<void> lifetime() {
        if (!lifetime_) lifetime_ = std::make_shared<char>();
        return lifetime_;
    }

    int listenerCount() const {
        return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(),
                                              [](const Listener& l) { return l.removedAt == 0; }));
    }

private:
    struct Listener {
        Ref<Component> owner;
        bool bound = false;
        alignas(void*) unsigned char methodKey[2 * sizeof(void*)] = {};
        std::function<void(Component*, Args...)> call;
        EventToken token;
        std::uint64_t addedAt = 0;    // raise serial current when added
        std::uint64_t removedAt = 0;  // raise serial current when removed; 0 while listening
    };

    void Add(Listener listener) {
        listener.addedAt = raiseSerial_;
        listeners_.push_back(std::move(listener));
    }

    void MarkRemoved(Listener& listener) {
        listener.removedAt = raiseSerial_ == 0 ? 1 : raiseSerial_;
        if (raiseDepth_ == 0) {
            Compact();
        } else {
            ++pendingRemovals_;
        }
    }

    void Compact() {
        std::erase_if(listeners_, [](const Listener& l) { return l.removedAt != 0; });
        pendingRemovals_ = 0;
    }

    std::deque<Listener> listeners_;
    std::uint64_t raiseSerial_ = 0;
    std::uint64_t nextToken_ = 0;
    int raiseDepth_ = 0;
    int pendingRemovals_ = 0;
    // Made on the first scoped subscription; never shared with a copy.
    std::shared_ptr<void> lifetime_;
};

// Owns one callable listener of an event and removes it when it goes: the
// subscription lives exactly as long as its owner (a member of a component, a
// backend, a test). Safe when the event dies first: then there is nothing left
// to remove. Move-only.
template <class... Args>
class ScopedListener {
public:
    ScopedListener() = default;
    ScopedListener(Event<Args...>& event, std::function<void(Args...)> callable)
        : event_(&event),
          alive_(event.lifetime()),
          token_(event.AddListener(std::move(callable))) {}
    ~ScopedListener() { Reset(); }

    ScopedListener(ScopedListener&& other) noexcept { *this = std::move(other); }
    ScopedListener& operator=(ScopedListener&& other) noexcept {
        if (this != &other) {
            Reset();
            event_ = std::exchange(other.event_, nullptr);
            alive_ = std::move(other.alive_);
            token_ = std::exchange(other.token_, EventToken{});
        }
        return *this;
    }
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;

    // Stops listening now; does nothing if it was not listening.
    void Reset() {
        if (event_ && !alive_.expired()) event_->RemoveListener(token_);
        event_ = nullptr;
        alive_.reset();
    }
    bool listening() const { return event_ && !alive_.expired(); }

private:
    Event<Args...>* event_ = nullptr;
    std::weak_ptr<void> alive_;
    EventToken token_;
};
