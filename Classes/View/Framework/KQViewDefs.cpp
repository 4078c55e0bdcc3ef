/*
 * Keeps the displayed board and cell sizes as mutable globals that start at built-in values, are
 * overwritten from a configuration and can be put back. The configuration is kept beside them, so
 * the sizes and kq_GetViewConfig change together.
 */
#include "Classes/View/Framework/KQViewDefs.h"

#include "Classes/MatchKernel/Data/KQGameConfig.h"

namespace {

constexpr float kMapViewSide = 300;
constexpr float kObjectScale = 1.28f;
// A cell is an eighth of the board.
constexpr float kCellShare = 0.125f;

std::shared_ptr<const KQGameConfig>& ViewConfig() {
    static std::shared_ptr<const KQGameConfig> config;
    return config;
}

}  // namespace

float MAP_VIEW_WIDTH = kMapViewSide;
float MAP_VIEW_HEIGHT = kMapViewSide;
float CELL_OBJECT_SCALE = kObjectScale;
float CELL_VIEW_WIDTH = kMapViewSide * kCellShare;
float CELL_VIEW_HEIGHT = kMapViewSide * kCellShare;

bool kq_InitializeViewDefs(const std::shared_ptr<const KQGameConfig>& config) {
    if (!config) {
        return false;
    }
    MAP_VIEW_WIDTH = config->GetMapViewWidth();
    MAP_VIEW_HEIGHT = config->GetMapViewHeight();
    CELL_OBJECT_SCALE = config->GetObjectScale();
    CELL_VIEW_WIDTH = MAP_VIEW_WIDTH * kCellShare;
    // Taken from the width so that cells stay square on an uneven board: 400 x 300 gives cells of
    // 50 x 50.
    CELL_VIEW_HEIGHT = MAP_VIEW_WIDTH * kCellShare;
    ViewConfig() = config;
    return true;
}

// The reference may point into the kept configuration, so don't hold it across another
// initialization or a reset, which can free that object.
const KQGameConfig& kq_GetViewConfig() {
    static const KQGameConfig defaults;
    return ViewConfig() ? *ViewConfig() : defaults;
}

void kq_ResetViewDefs() {
    MAP_VIEW_WIDTH = kMapViewSide;
    MAP_VIEW_HEIGHT = kMapViewSide;
    CELL_OBJECT_SCALE = kObjectScale;
    CELL_VIEW_WIDTH = kMapViewSide * kCellShare;
    CELL_VIEW_HEIGHT = kMapViewSide * kCellShare;
    ViewConfig().reset();
}
