#pragma once
// The board's displayed size and the scale of its pieces, shared by every view of the level
// screen. The board is 1024 units wide in board space and shown MAP_VIEW_WIDTH x
// MAP_VIEW_HEIGHT; a cell is an eighth of the width both ways. The view manager sets them
// from the view configuration at start-up; before that they hold the built-in values.
//
//   kq_InitializeViewDefs(config);
//   float cell = CELL_VIEW_WIDTH;   // 37.5 for a 300-wide board

#include <memory>

class KQGameConfig;

extern float MAP_VIEW_WIDTH;     // 300
extern float MAP_VIEW_HEIGHT;    // 300
extern float CELL_OBJECT_SCALE;  // 1.28
extern float CELL_VIEW_WIDTH;    // MAP_VIEW_WIDTH / 8
extern float CELL_VIEW_HEIGHT;   // MAP_VIEW_WIDTH / 8

// The board's width, height and object scale from the configuration ("mapViewWidth",
// "mapViewHeight", "objectScale"), the cell size from the width; false, changing nothing,
// without a configuration.
bool kq_InitializeViewDefs(const std::shared_ptr<const KQGameConfig>& config);
// The view configuration given to kq_InitializeViewDefs; the built-in defaults before.
const KQGameConfig& kq_GetViewConfig();
// The built-in values again (tests).
void kq_ResetViewDefs();
