#pragma once

// The scenes a launch passes before the management map, in build order.
void BuildSplash();
void BuildLanguageSelection();
void BuildOpening();
