#pragma once

#include "platform/audio.h"
#include "platform/event.h"
#include "platform/ref.h"

#include <cstdint>

// Rings the till whenever the player's balance goes down on the map: a hire,
// a ship, an operation, an upgrade or taking control of an ocean, each paid in
// coins. Takes the player's company at Start, once the balance has taken in
// what the last mission left, so that booking is not heard as spending.
class SpendSound : public Component {
public:
    Ref<AudioSource> source;  // defaults to the source on the same object, its clip the till

    void Start() override;

private:
    void BalanceChanged();

    std::int32_t balance_ = 0;
    ScopedListener<> listener_;
};
