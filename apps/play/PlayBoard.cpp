/*
 * Turns the board view's flat list of cell views into text, a line for each full run of kBoardSize
 * views, with SquareCode giving each square's part.
 */
#include "PlayBoard.h"

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"

namespace {

std::string SquareCode(const KQCellView& view) {
    if (!view.GetCell() || view.GetCell()->GetCellType() == KQCELL_TYPE_NONE) {
        return ".";
    }
    if (!view.GetObjectView() || !view.GetObjectView()->GetObject()) {
        return "_";
    }
    const KQObject& object = *view.GetObjectView()->GetObject();
    std::string code = std::to_string(object.GetType());
    code += object.IsAngry() ? "a" : "";
    code += object.IsClimber() ? "C" : "";
    // State 0 adds nothing: an angry object of type 3 reads 3as2 in state 2 and just 3a in state
    // 0.
    if (object.GetState() > 0) {
        code += "s" + std::to_string(object.GetState());
    }
    return code;
}

}  // namespace

std::vector<std::string> PlayBoardLines(const KQMapLayer& map) {
    const auto& views = map.GetCellViews();
    std::vector<std::string> lines;
    // Views left over after the last whole row are not printed, and an empty list gives no lines.
    for (std::size_t first = 0; first + KQMapLayer::kBoardSize <= views.size();
         first += KQMapLayer::kBoardSize) {
        std::string line = "board=";
        for (std::size_t n = first; n < first + KQMapLayer::kBoardSize; ++n) {
            line += (n == first ? "" : " ") + SquareCode(*views[n]);
        }
        lines.push_back(line);
    }
    return lines;
}
