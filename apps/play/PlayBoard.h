#pragma once
// The board as the board view's object views show it, one text line a row: "board=" and a
// code per square, separated by blanks: "." no square, "_" no object view, else the shown
// object's type with "a" (angry), "C" (climber) and "s<n>" (state n above 0), as the board
// builder of the tests writes objects.
//
//   board=1 2 3a . _ 12s1 4 5

#include <string>
#include <vector>

class KQMapLayer;

// Eight lines for a built board; none for a board view without cell views.
std::vector<std::string> PlayBoardLines(const KQMapLayer& map);
