#pragma once

#include "content/sea/ocean_table.h"

#include <string>
#include <vector>

// The ocean rows of the content folder's data/oceans/, one file each, in the
// order of their numbers, which run from 1 without a gap ("Ocean " + number
// is the mission the map loads). Every problem of every file is added to
// `problems`, as "file:line: field: what".
std::vector<OceanRow> ReadOceanRows(std::vector<std::string>& problems);
