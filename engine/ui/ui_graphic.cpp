/*
 * Fades a graphic's colour and works out the colour it is drawn in. The fade is a second colour
 * multiplied onto `color`, which it never changes. CrossFadeColor records start, target and
 * length, AdvanceFade moves the fade colour along, and a duration of zero means no fade is
 * running.
 */
#include "engine/ui/ui_hierarchy.h"
#include "engine/ui/ui_registry.h"
#include "platform/ui.h"

namespace {

Color Lerp(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace

Graphic::Graphic() : Graphic(Kind::Plain) {}

Graphic::Graphic(Kind kind) : kind_(kind) { UiRegistry::AddGraphic(id()); }

// The copy registers under its own id and carries on a running fade from the same elapsed time.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      color(other.color),
      raycastTarget(other.raycastTarget),
      kind_(other.kind_),
      fadeColor_(other.fadeColor_),
      fadeFrom_(other.fadeFrom_),
      fadeTo_(other.fadeTo_),
      fadeElapsed_(other.fadeElapsed_),
      fadeDuration_(other.fadeDuration_),
      fadeUnscaled_(other.fadeUnscaled_) {
    UiRegistry::AddGraphic(id());
}

Graphic::~Graphic() { UiRegistry::RemoveGraphic(id()); }

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Holding the present alpha also stops an alpha fade under way where it is.
    if (!useAlpha) target.a = fadeColor_.a;
    // Written as a negated comparison so a NaN duration also sets the colour at once.
    if (!(duration > 0.0f)) {
        fadeColor_ = target;
        fadeDuration_ = 0.0f;
        return;
    }
    // Starting from the colour reached so far keeps an interrupting fade from jumping.
    fadeFrom_ = fadeColor_;
    fadeTo_ = target;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor({fadeColor_.r, fadeColor_.g, fadeColor_.b, alpha}, duration, ignoreTimeScale,
                   true);
}

Color Graphic::drawnColor() const {
    Color drawn{color.r * fadeColor_.r, color.g * fadeColor_.g, color.b * fadeColor_.b,
                color.a * fadeColor_.a};
    // Alphas multiply: 0.8 own, 0.5 fade and one group at 0.5 draw at 0.2.
    UiHierarchy::ForEachCanvasGroup(*this,
                                    [&](const CanvasGroup& group) { drawn.a *= group.alpha; });
    return drawn;
}

void Graphic::AdvanceFade(float scaledSeconds, float unscaledSeconds) {
    if (fadeDuration_ <= 0.0f) return;
    fadeElapsed_ += fadeUnscaled_ ? unscaledSeconds : scaledSeconds;
    if (fadeElapsed_ >= fadeDuration_) {
        // Landing on the target itself keeps a long frame from overshooting it.
        fadeColor_ = fadeTo_;
        fadeDuration_ = 0.0f;
        return;
    }
    fadeColor_ = Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration_);
}
