#pragma once

#include <string>
#include <vector>

// The fight's side of an ocean's wiring: the player's ship with its guns and
// launcher, the enemy vessels, every weapon and the pools they draw from.
// Appends each missing piece as "object: field". `vessels` names the enemy
// vessels the scene must hold.
void FindMissingFleetWiring(std::vector<std::string>& out, const std::vector<std::string>& vessels);
