#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace detail {

// Collects the Refs copied while components are cloned, then points those
// that name an object of the original tree at its copy, so a clone refers to
// its own children and not to the template's.
//
// Only Refs copied by a component's copy constructor are recorded; a copy
// constructor must therefore build its Refs in place, not through temporaries.
class CloneSession {
public:
    CloneSession();
    ~CloneSession();
    CloneSession(const CloneSession&) = delete;
    CloneSession& operator=(const CloneSession&) = delete;

    // Copies one component, recording the Refs its copy holds.
    static std::unique_ptr<Component> CopyComponent(const Component& original);
    void Retarget(const std::unordered_map<std::uint64_t, ObjectId>& originalToCopy);

private:
    friend class CloneFixups;
    static inline CloneSession* active_ = nullptr;
    CloneSession* outer_;  // a clone made inside a copy constructor nests
    std::vector<ObjectId*> copiedRefs_;
};

}  // namespace detail

using detail::CloneSession;
