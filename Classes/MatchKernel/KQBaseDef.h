#pragma once
// Base definitions of the board model. Rows grow downward: row 0 is the top row, column 0
// the left column.

// A board position {x column, y row}, or a position offset. The default is the invalid
// index (-100, -100), which stands for no position.
struct KQCELLINDEX {
    KQCELLINDEX() = default;
    KQCELLINDEX(int column, int row) : x(column), y(row) {}

    bool operator==(const KQCELLINDEX& other) const = default;

    int x = -100;
    int y = -100;
};
