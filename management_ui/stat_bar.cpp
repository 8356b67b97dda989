/*
 * Copies a slider's value into a fill image and a number.
 */
#include "management_ui/stat_bar.h"

#include "platform/ui.h"

#include <cmath>
#include <string>

void StatBar::OnEnable() {
    Slider* shown = bar.get();
    if (!shown) return;
    shown->onValueChanged.AddListener(this, &StatBar::Refresh);
    // The listener reports only later changes, so the value already held is shown here.
    Refresh(shown->value());
}

void StatBar::OnDisable() {
    if (Slider* shown = bar.get()) shown->onValueChanged.RemoveListener(this, &StatBar::Refresh);
}

void StatBar::Refresh(float value) {
    if (fill && bar) fill->fillAmount = bar->normalizedValue();
    if (valueTxt) valueTxt->text = std::to_string(static_cast<long>(std::lround(value)));
}
