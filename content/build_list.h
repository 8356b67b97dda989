#pragma once

#include <vector>

#include "platform/scene.h"

// The scenes of the build, in order, and the templates the game loads by name.
BuildList GameBuildList();
std::vector<TemplateEntry> GameTemplates();
