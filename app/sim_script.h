#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A designer's script of player actions for the headless runner, one step
// after another, separated by ";" or new lines:
//   select N    tap the region with index N (a second tap unselects it)
//   click K     buy the K-th action (0-based) the selected region offers
//   cancel      cancel the selected land's running operation
//   wait S      play S seconds
//   close S     quit the game, keep it closed for S seconds, start it again
// and at sea:
//   axis NAME V   hold the named axis at V (-1..1) until set again
//   press NAME    press the named button, release it the next frame
//   hold NAME S   hold the named button for S seconds, then release it
//   aim X Z       keep the pointer over the sea point (X, 0, Z)
struct SimStep {
    enum class Kind { Select, Click, Cancel, Wait, Close, Axis, Press, Hold, Aim };
    Kind kind = Kind::Wait;
    double value = 0.0;   // the number, seconds, axis value or aim X
    double value2 = 0.0;  // aim Z
    std::string name;     // the axis or button, a name from InputNames
};

// The steps, or nothing with `error` saying which step is wrong and why.
std::optional<std::vector<SimStep>> ParseSimScript(std::string_view text, std::string& error);
