#pragma once

class Transform;
namespace GameView {
class MainMenu;
}  // namespace GameView

// The management map's board: a stylised world map of lands and oceans with
// the region handler, and beside it the region panels.
namespace ManagmentPanel {

// The "Map" under the top bar, holding every region and nothing else: a
// region's place among its children is its index in the store, so regions
// are only ever added at the end. Also the scene's RegionHandler.
void BuildMap(Transform& canvas);
// The statistics, the actions and the running operation's progress, to the
// right of the map.
void BuildRegionPanels(Transform& canvas, GameView::MainMenu& menu);

}  // namespace ManagmentPanel
