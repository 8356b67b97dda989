#pragma once

#include "mission/health.h"
#include "mission/vessel_arms.h"
#include "platform/event.h"
#include "platform/line_renderer.h"
#include "platform/routine.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Brinora {

class WhaleBehaviour;

// A whaler's harpoon gun. It fires at its whale while the whale breathes at
// the surface in the gun's sight; a harpoon wounds the whale it was fired at
// when it lands, and after a pause the gun reels that whale in along a rope
// drawn from the muzzle, ties it to the hull and raises GotEnoughFishes.
// Healing the struck whale to full cuts the rope: the gun then leaves it
// alone for `retargetSpeed` seconds.
//
// One reeling at a time: a second harpoon in the same whale wounds it but
// does not pull twice as fast. The gun is switched off, with an error, when
// its speeds or its rate would make a harpoon, a reel or a reload last
// forever.
class HarpoonLauncher : public TargetBasedWeapons {
public:
    std::vector<Ref<Transform>> whaleTyingPoints;  // anchors on the hull; the first one is used
    std::uint32_t harpoonMask = 0;                 // what the sight ray can strike
    float tieWhaleSpeed = 2.0f;                    // metres per second of reeling; > 0
    float waitTImebfrPull = 1.0f;                  // seconds from a strike to the reeling
    float retargetSpeed = 2.0f;                    // seconds off the whale after a rope cut
    Event<> GotEnoughFishes;                       // a whale has been tied
    bool enoughFish = false;                       // a whale is tied: no more targets
    Ref<WhaleBehaviour> targetWhale;               // the whale hunted, or none
    Ref<LineRenderer> rope;                        // on the muzzle's object; hidden at rest
    bool whaleInRange = false;  // the targeter holds targetWhale and the rope is not cut

    void SetTarget(WhaleBehaviour* trgt);
    // The landing of a harpoon fired at `whale`: it wounds it, if it still
    // lives, and starts the reeling unless one is under way.
    void WhaleHarpooned(Ref<WhaleBehaviour> whale);
    // The struck whale was healed to full.
    void HarpoonRopeCut();
    void TieWhale(WhaleBehaviour& whale);
    // Whether the reeling routine is running.
    bool isPulling() const { return IsRoutineRunning(kPullRoutine); }

    bool hasClearShot() override;
    void FireProjectile() override;
    void OnAcquiredTarget(Transform& target) override;
    void OnLostTarget() override;

    void Start() override;
    void Update() override;

private:
    static constexpr const char* kPullRoutine = "PullWhale";
    static constexpr const char* kRopeCutRoutine = "RopeCut";
    // Harpoons in the air at once: a gun firing once a second with flights
    // under a second never has more than two.
    static constexpr std::size_t kMaxInFlight = 8;

    struct Flight {
        Ref<WhaleBehaviour> whale;  // the whale the harpoon was fired at
        float secondsLeft = 0.0f;
    };

    bool SettingsAreSound();
    void LandHarpoons();
    Routine PullWhale(Ref<WhaleBehaviour> whale);
    Routine RopeCut();
    // The whale can still be reeled in by this gun: it exists, lives, and
    // hangs from nobody's rope yet.
    static bool Pullable(const WhaleBehaviour* whale);
    void ShowRopeTo(const WhaleBehaviour& whale);
    void HideRope();
    void ListenForHealing(Health* whaleHealth);

    std::array<Flight, kMaxInFlight> flights_{};
    std::size_t flightCount_ = 0;
    Ref<Health> ropeCutSource_;  // the Health whose onHealed HarpoonRopeCut hears
};

}  // namespace Brinora
