#pragma once

#include <filesystem>
#include <string_view>

// The folder of the game's authored data: the one a program's --content-dir
// named (SetContentDirectory), else $OVELA_CONTENT_DIR when set, else
// share/ovela/content beside the program's own folder (an installed game,
// wherever its prefix was moved), else the content/ folder of the source tree
// the engine was built from (a program run from its build tree).
std::filesystem::path ContentDirectory();
// Makes `folder` the content folder from here on; empty goes back to the search above.
void SetContentDirectory(std::filesystem::path folder);

// Whether `name` may name a resource file: relative, made of letters, digits,
// '_', ' ', '.', '/' and '-', with no ".." and no backslash. Names can come from
// the store, which a player can edit, so nothing else may reach a path.
bool IsSafeResourceName(std::string_view name);
