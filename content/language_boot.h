#pragma once

#include <string_view>

// Until the game has its language scene, the desktop game starts the language
// manager itself: `requested` when given (a language file's name, "English"),
// else the language the player chose before, else English. The manager
// survives scene loads, so every scene after this reads its texts.
void StartLanguage(std::string_view requested);
