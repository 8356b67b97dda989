#pragma once

#include "platform/component.h"
#include "platform/ref.h"

class Company;
class Slider;

namespace GameView {

// A bar beside the money counter. It only knows its range (the whole positive
// range of a balance) and the last balance it was handed; what it should show
// is not decided yet, so nothing moves it.
class BalanceView : public Component {
public:
    Ref<Company> company;
    // The bar on the same object; taken before the first frame.
    Ref<Slider> slider;
    // Bar units per second, for when the bar is animated.
    float sliderMovementSpeed = 1.0f;
    // The last value given to OnBalanceChanged.
    int Balance = 0;

    void Start() override;

    void OnBalanceChanged(int balance);
};

}  // namespace GameView
