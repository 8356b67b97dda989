#pragma once

#include "content/sea/ocean_table.h"

// Builds the scene of one ocean row from the shared sea pieces.
void BuildOcean(const OceanRow& row);

// The build list's entries: one scene builder per row of the table.
void BuildOcean1();
void BuildOcean2();
void BuildOcean3();
void BuildOcean4();
void BuildOcean5();
