/*
 * Draws one random colour before the loop, so the listed images all match; empty references are
 * skipped.
 */
#include "frontend/flag_chooser.h"

#include "platform/device.h"

void FlagChooser::Start() {
    if (flagTexs.empty()) return;
    const Color chosen =
        flagTexs[static_cast<std::size_t>(Random::Range(0, static_cast<int>(flagTexs.size())))];
    for (const Ref<Image>& image : flagMat) {
        if (image) image->color = chosen;
    }
}
