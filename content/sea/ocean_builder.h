#pragma once

#include "content/sea/ocean_table.h"

// Builds the scene of one ocean row from the shared sea pieces.
void BuildOcean(const OceanRow& row);
