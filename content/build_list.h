#pragma once

#include "platform/scene.h"

#include <vector>

// The scenes of the build, in order, and the templates the game loads by name.
BuildList GameBuildList();
std::vector<TemplateEntry> GameTemplates();
