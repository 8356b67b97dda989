/*
 * Waits for its own vessel's death, then adds a fixed amount to the result screen's running total.
 */
#include "mission/death_score.h"

#include "mission/health.h"
#include "mission/result_screen.h"

namespace Brinora {

void DeathScore::Awake() {
    Health* health = GetComponent<Health>();
    if (missing_.Check(health != nullptr, *this, "Health"))
        health->onDie.AddListener(this, &DeathScore::AddScore);
}

void DeathScore::AddScore() {
    // Without a result screen at that moment, the score is dropped.
    if (ResultScreen* results = ResultScreen::instance.get();
        missing_.Check(results != nullptr, *this, "ResultScreen.instance")) {
        results->NumZOVDmg += score;
    }
}

}  // namespace Brinora
