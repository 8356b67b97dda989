#pragma once

#include "platform/event.h"

// The player's own choices, set on the options screen and kept between runs in
// options.json in the user's config folder ($XDG_CONFIG_HOME/ovela/, else
// ~/.config/ovela/). A missing file gives these defaults; so does a damaged one,
// which is named once in the log.
struct GameOptions {
    float masterVolume = 1.0f;   // 0..1, scales every sound
    float musicVolume = 0.6f;    // 0..1, scales clips on the music bus
    float effectsVolume = 1.0f;  // 0..1, scales clips on the effects bus
    bool pauseOnFocusLoss = false;
    float uiScale = 1.0f;  // 0.75..2, size of the screen-space UI

    bool operator==(const GameOptions&) const = default;
};

class Options {
public:
    static constexpr float kMinUiScale = 0.75f;
    static constexpr float kMaxUiScale = 2.0f;

    // The options in force: the running engine's (read from its file at start-up),
    // or, with no engine, the defaults and whatever was set since.
    static const GameOptions& Current();
    // Clamps `options` into range, makes them current and saves them at once.
    // Raises `changed` when anything differs from before. A file that cannot be
    // written is reported; the options still hold for this run.
    static void Set(const GameOptions& options);
    // `options` with every value brought into its range (NaN gives the default).
    static GameOptions Clamped(const GameOptions& options);

    // Raised after Set changed something.
    static inline Event<> changed;
};
