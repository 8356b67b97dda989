#pragma once

class GameObject;

// The entries of the region panels, cloned once per line each time a region
// is selected: an action button ("ButtonTemplate": name on its first child,
// price inside its second) and a statistic ("StatTemplate": name, a bar from
// 0 to 100 and the number).
GameObject& BuildButtonTemplate();
GameObject& BuildStatTemplate();
