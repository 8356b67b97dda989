#pragma once

#include "management/region.h"

// An ocean region of the map, where the rival hunts whales and the player buys
// ships and launches missions. Its hunts arrive with the map.
class Ocean : public Region {};
