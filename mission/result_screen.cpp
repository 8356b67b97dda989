#include "mission/result_screen.h"

// The panel and its bookings come with the mission's rules.
void ResultScreen::Awake() { SceneInstance::Awake(); }
void ResultScreen::ShowResults() {}
