#pragma once

#include "platform/object.h"

#include <type_traits>

namespace detail {

// While a template is being cloned, every Ref copied is recorded so that the
// clone's references to objects inside the template can be pointed at the
// matching objects of the clone afterwards.
class CloneFixups {
public:
    static bool active() { return active_; }
    static void Record(ObjectId* slot);

private:
    friend class CloneSession;
    static inline bool active_ = false;
};

}  // namespace detail

// A weak handle to a game object or component. It tests false once its target
// is destroyed (at the end of the frame Destroy was called in) and never
// dangles. Hold one of these, never a raw pointer, across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Ref(T& target) : id_(static_cast<const Object&>(target).id()) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& other) : id_(other.id_) {
        if (detail::CloneFixups::active()) detail::CloneFixups::Record(&id_);
    }
    Ref& operator=(const Ref& other) {
        id_ = other.id_;
        return *this;
    }

    // The target, or nullptr once it is gone.
    T* get() const {
        Object* object = detail::HandleTable::Resolve(id_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    // Equal when both name the same target, or both are absent.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    ObjectId id_;
};
