#pragma once

#include "platform/event.h"

// An event whose listeners take one integer (an amount of damage or healing).
using IntEvent = Event<int>;
