#pragma once

#include "platform/component.h"

// Seeds the store on a first run (or after the store was wiped): starting gems,
// the first level of each gun and the start of play. It acts in Start, so
// readers that run in Awake of the same scene still see the unseeded store.
class ValuesInitializer : public Component {
public:
    void Start() override;
};
