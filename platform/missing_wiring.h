#pragma once

#include "platform/component.h"
#include "platform/log.h"

#include <array>

// Remembers which pieces of a component's scene wiring were found missing, so
// each one is reported by a single error naming the object and the field,
// however many frames go by without it. A missing piece is then skipped.
class MissingWiring {
public:
    // True when `present`. Otherwise false, with one error (the first time
    // for this field) naming `holder`'s object and `field`.
    bool Check(bool present, const Component& holder, const char* field) {
        if (present) return true;
        for (const char*& slot : reported_) {
            if (slot == field) return false;
            if (slot == nullptr) {
                slot = field;
                Log::Error("\"", holder.name(), "\" has no ", field, "; what needs it is skipped.");
                return false;
            }
        }
        return false;  // more fields missing than remembered: already loud enough
    }

private:
    // Field names reported so far (string literals, compared by address).
    std::array<const char*, 8> reported_{};
};
