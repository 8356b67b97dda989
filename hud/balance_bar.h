#pragma once

#include "platform/component.h"
#include "platform/missing_wiring.h"
#include "platform/ref.h"

class Company;
class Slider;

namespace Brinora {

// A company's bank balance as a bar: the slider's value is the balance,
// following every change of it. The slider's range says what a full bar
// means (the rival's meter runs up to the balance it wins at).
class BalanceBar : public Component {
public:
    Ref<Slider> bar;
    Ref<Company> company;

    void UpdateBalance();

    void Start() override;

private:
    MissingWiring missing_;
};

}  // namespace Brinora
