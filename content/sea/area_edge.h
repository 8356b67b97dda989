#pragma once

class GameObject;

// The mission area's edge as the player sees it on the water: a glowing
// border just over the crests and a line of buoys along it, built under
// `area` for the square of `size` metres round that object.
void BuildAreaEdge(GameObject& area, float size);
