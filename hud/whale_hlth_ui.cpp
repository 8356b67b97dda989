/*
 * Moves a marker's filled image one step per frame towards its target's share of health, with the
 * image's own fill as the only record of progress.
 */
#include "hud/whale_hlth_ui.h"

#include "hud/mission_readout.h"
#include "platform/time.h"
#include "platform/ui.h"

void WhaleHlthUI::Init(Transform& followed, bool indicateOffScreen, Health* health) {
    UIPosIndicator::Init(followed, indicateOffScreen);
    hlth = health;
}

void WhaleHlthUI::Awake() {
    UIPosIndicator::Awake();
    hlthIndicatr = GetComponent<Image>();
}

float WhaleHlthUI::ShareOf(const Health* health) {
    if (!health || health->maxHealth <= 0) return 0.0f;
    // The casts keep the fraction: 30 of 40 points gives 0.75, where integer division would give
    // 0.
    return Math::Clamp01(static_cast<float>(health->currHealth) /
                         static_cast<float>(health->maxHealth));
}

void WhaleHlthUI::Update() { StepBar(); }

void WhaleHlthUI::StepBar() {
    if (!missing_.Check(static_cast<bool>(hlthIndicatr), *this, "Image")) return;
    Image& bar = *hlthIndicatr;
    // At changeSpeed 0.5 a drop from 1 to 0.75 takes half a second to show.
    bar.fillAmount =
        Math::MoveTowards(bar.fillAmount, ShareOf(hlth.get()), changeSpeed * Time::deltaTime());
    bar.color = Color::Lerp(HurtColor, HealthyColor, bar.fillAmount);
}
