#pragma once

#include <cstdint>
#include <vector>

// Identity of every engine object (game objects and components). An id is a
// slot plus the slot's generation when the object took it; once the object is
// gone the slot's generation moves on, so an old id resolves to nothing.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is the null id; live slots never have it

    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

namespace detail {

// The process-wide slot table behind ObjectId. Single-threaded by design.
class HandleTable {
public:
    static Object* Resolve(ObjectId id) noexcept {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static ObjectId Acquire(Object* object);
    static void Release(ObjectId id);

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static inline std::vector<Slot> slots_;
    static inline std::vector<std::uint32_t> freeSlots_;
};

}  // namespace detail

// Base of everything a Ref can point at. Copying an object gives the copy an
// identity of its own.
class Object {
public:
    Object() : id_(detail::HandleTable::Acquire(this)) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { detail::HandleTable::Release(id_); }

    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};
