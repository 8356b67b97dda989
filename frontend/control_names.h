#pragma once

#include "platform/input.h"

#include <string>
#include <string_view>

// The player's own bindings in the loaded language, for every text that names
// a control: the settings list, its messages, the tutorial steps.
namespace ControlNames {

// A key's or pad input's name (see BoundInputs) in the language; a name the
// language has no text for (a letter, a digit) stands as it is.
std::string InputName(std::string_view name);
// What drives `row` on `device`: "W / Up arrow"; a dash when nothing does.
std::string BoundText(int row, InputDevice device);
// `text` with each "{keys:ROW+ROW...}" and "{pad:ROW+ROW...}" replaced by
// what drives those rows now, first binding of each: single letters run
// together as a key group ("WASD"), the four directions of one stick read as
// that stick. A token naming an unknown row is left as it is.
std::string FillControls(std::string_view text);

}  // namespace ControlNames
