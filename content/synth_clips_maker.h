#pragma once

#include "platform/audio.h"
#include "platform/background_task.h"

#include <memory>
#include <vector>

// Makes the game's sounds in the background, so a launch shows its first frame
// without waiting the tenth of a second they take. Starting it hands every clip
// out at once, still empty (AudioClip::ready() false), as the process's clips,
// which scene builders then register and wire as usual; the task fills them
// one by one in the order a launch first plays them, the splash's chime first.
// Destroying it stops after the clip being made: clips left empty stay silent.
class SynthClipsMaker {
public:
    // Starts the task, or does nothing when the process made its clips already.
    SynthClipsMaker();

    // Blocks until every clip is made.
    void Wait() { task_.Wait(); }

private:
    static void Make(const StopToken& stop, const std::vector<std::shared_ptr<AudioClip>>& clips);

    BackgroundTask task_;
};
