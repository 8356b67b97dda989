#pragma once

#include "platform/component.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace detail {

// Whether a scene walk would meet the component: attached to an active object
// of the running scene that is not a template and not yet destroyed.
bool IsInRunningScene(const Component& component);
// Where a scene walk meets it: objects in creation order, then an object's
// components in the order they were added. {0, 0} before it is attached.
struct SceneOrder {
    std::uint64_t object = 0;
    std::uint64_t component = 0;
    friend bool operator<(SceneOrder a, SceneOrder b) {
        return a.object != b.object ? a.object < b.object : a.component < b.component;
    }
};
SceneOrder SceneOrderOf(const Component& component);

}  // namespace detail

// A component type that keeps a list of its own instances, for the searches
// that run every frame: `class Health : public Component, public
// Registered<Health>`. GameObject::FindObjectsOfType<T> then reads this list
// instead of walking every object and casting every component, and gives the
// same components in the same order (callers draw random indices from it).
// Subclasses of T are listed as T. One thread: the frame's.
template <class T>
class Registered {
public:
    // Appends every T on an active object of the running scene, in scene order.
    static void AppendActive(std::vector<T*>& out) {
        SortIfChanged();
        for (Registered* member : members_) {
            T& instance = static_cast<T&>(*member);
            if (detail::IsInRunningScene(instance)) out.push_back(&instance);
        }
    }
    // The first T in scene order, active in the running scene, that `accept` takes.
    template <class Accept>
    static T* FindFirstActive(Accept&& accept) {
        SortIfChanged();
        for (Registered* member : members_) {
            T& instance = static_cast<T&>(*member);
            if (detail::IsInRunningScene(instance) && accept(instance)) return &instance;
        }
        return nullptr;
    }

protected:
    Registered() { Join(); }
    // A clone from a template is an instance of its own.
    Registered(const Registered& /*original*/) { Join(); }
    Registered& operator=(const Registered&) = delete;
    ~Registered() {
        // Erasing keeps the others in order.
        members_.erase(std::find(members_.begin(), members_.end(), this));
    }

private:
    void Join() {
        members_.push_back(this);
        sorted_ = false;
    }
    // Sorted when read rather than when joined: a component gets its place in
    // the scene only once attached, after its constructor has run.
    static void SortIfChanged() {
        if (sorted_) return;
        std::stable_sort(members_.begin(), members_.end(), [](Registered* a, Registered* b) {
            return detail::SceneOrderOf(static_cast<T&>(*a)) <
                   detail::SceneOrderOf(static_cast<T&>(*b));
        });
        // One still unattached has no place yet: sort again once it has.
        sorted_ = std::none_of(members_.begin(), members_.end(), [](Registered* member) {
            return detail::SceneOrderOf(static_cast<T&>(*member)).object == 0;
        });
    }

    static inline std::vector<Registered*> members_;
    static inline bool sorted_ = true;
};
