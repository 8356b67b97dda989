#pragma once

#include <string_view>

// Loads `language` (a language file's name, "English") before any scene, for
// a launch that names its language: the manager survives scene loads, and the
// language scene then passes straight on. A name that is not one of the game's
// languages loads nothing and is not remembered, so the language scene asks.
void ForceLanguage(std::string_view language);

// For a launch straight into `scene` without a language named: a scene past
// the language choice never asks, so it plays in the language the save
// remembers, or in English (remembered from then on) when it has none. The
// splash and the language scene are left to decide as on any launch.
void LoadLanguageForDirectStart(std::string_view scene);
