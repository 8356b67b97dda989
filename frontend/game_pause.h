#pragma once

#include <array>

// The game clock's pause, held by owners. Several things stop a mission (the
// pause screen, the controls tutorial) and each lets go on its own: the clock
// runs again only when the last owner lets go, so closing the pause screen
// does not start the world under a tutorial step, nor the tutorial's end
// under the pause screen.
//
// Owners are compared by address; an owner that is destroyed must Release
// first. Holding twice is one hold.
class GamePause {
public:
    GamePause() = delete;

    // Stops the clock (time scale 0) for `owner`.
    static void Hold(const void* owner);
    // Lets go for `owner`; the clock runs at 1 once nobody holds it.
    static void Release(const void* owner);
    // Everyone lets go and the clock runs at 1: for leaving the scene, which
    // ends every pause in it.
    static void ReleaseAll();
    static bool IsHeld();
    static bool IsHeldBy(const void* owner);

private:
    // More owners than the game has pauses: a full list refuses with an error.
    static inline std::array<const void*, 8> owners_{};
};
