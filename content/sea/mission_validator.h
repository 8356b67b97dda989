#pragma once

#include <string>
#include <vector>

// The mission's side of an ocean's wiring: the manager and its sounds, the
// whaler spawner and its template, the result and pause panels, the playing
// area, the whales' register, healers that can outpace the bleeding, pods on
// their routes, and the marker layer with its templates. Appends each missing
// or unplayable piece as "object: field".
void FindMissingMissionWiring(std::vector<std::string>& out);
