#pragma once

#include "platform/component.h"
#include "platform/ref.h"

class Image;
class Slider;
class Text;

// Keeps a bar's fill and its number in step with the bar's value, for bars
// cloned from a template: a clone starts without the listeners of its
// template, so this wires itself again whenever it wakes.
class StatBar : public Component {
public:
    Ref<Slider> bar;
    // Its fill amount follows the bar, 0..1 along the bar's range.
    Ref<Image> fill;
    // The value as a whole number; may be absent.
    Ref<Text> valueTxt;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh(float value);
};
