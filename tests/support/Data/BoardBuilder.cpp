/*
 * Turns small text drawings into boards for tests. Each word of a row is read into a square token;
 * the tokens give the cell data that initialises the map, and then the objects are created and put
 * on their cells. Squares are kept row by row in one list, and the number of rows is the board's
 * size, so a drawing must be square. Mistakes in a drawing are reported as test failures, not
 * thrown, and an unreadable drawing yields a board whose map was not initialised.
 */
#include "support/Data/BoardBuilder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <sstream>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

namespace testing_support {

namespace {

struct SquareToken {
    KQCellData5 cell;
    KQOBJECT_TYPE objectType = KQOBJECT_TYPE_EMPTY;
    bool angry = false;
    bool climber = false;
    // Unset when the token has no s flag, so that the object keeps the state it was created with;
    // s0 sets 0 explicitly.
    std::optional<int> state;
};

// KQCELL_TYPE_NONE doubles as "not a floor marker", which lets ReadToken probe the first character
// without using it up.
int FloorOf(char marker) {
    switch (marker) {
        case '#':
            return KQCELL_TYPE_GRASS;
        case '&':
            return KQCELL_TYPE_ANGRY_FLOOR;
        case '@':
            return KQCELL_TYPE_SOIL;
        case '*':
            return KQCELL_TYPE_GROVE;
        case '>':
            return KQCELL_TYPE_CONVEYOR;
        default:
            return KQCELL_TYPE_NONE;
    }
}

// Reads digits from position at and moves it past them. Without a digit it returns false and
// leaves both at and number as they were. There is no sign, and std::stoi throws if the digits
// don't fit an int.
bool ReadNumber(const std::string& text, size_t& at, int& number) {
    size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    if (at == start) {
        return false;
    }
    number = std::stoi(text.substr(start, at - start));
    return true;
}

// A token is an optional floor marker, then an object type or _, then flags in free order.
// "#12fs3" is grass with object type 12, frozen, in state 3; "_g" is an ordinary cell with no
// object and the generator flag.
std::optional<SquareToken> ReadToken(const std::string& text) {
    SquareToken token;
    token.cell.m_iCellType = KQCELL_TYPE_ORDINARY;
    // The dot stands only by itself: in ".f" it is neither marker nor number, reaches the flags
    // and makes the token unreadable.
    if (text == ".") {
        token.cell.m_iCellType = KQCELL_TYPE_NONE;
        return token;
    }
    size_t at = 0;
    if (at < text.size() && FloorOf(text[at]) != KQCELL_TYPE_NONE) {
        token.cell.m_iCellType = FloorOf(text[at++]);
    }
    int number = 0;
    if (at < text.size() && text[at] == '_') {
        ++at;
    } else if (ReadNumber(text, at, number)) {
        token.objectType = number;
    }
    while (at < text.size()) {
        char flag = text[at++];
        // Case matters here: g and G, or c and C, are different flags. If several directions are
        // given, the last one wins.
        switch (flag) {
            case 'f':
                token.cell.m_bIsFrozen = true;
                break;
            case 'c':
                token.cell.m_bIsCollectible = true;
                break;
            case 'g':
                token.cell.m_bIsGenCell = true;
                break;
            case 'G':
                token.cell.m_bIsClimberGen = true;
                break;
            case 'a':
                token.angry = true;
                break;
            case 'U':
                token.cell.m_iConveyorDir = KQDIRECTION_UP;
                break;
            case 'R':
                token.cell.m_iConveyorDir = KQDIRECTION_RIGHT;
                break;
            case 'D':
                token.cell.m_iConveyorDir = KQDIRECTION_DOWN;
                break;
            case 'L':
                token.cell.m_iConveyorDir = KQDIRECTION_LEFT;
                break;
            case 'C':
                token.climber = true;
                break;
            case 's':
                // The s flag needs its digits right after it; a bare s makes the whole token
                // unreadable.
                if (!ReadNumber(text, at, number)) {
                    return std::nullopt;
                }
                token.state = number;
                break;
            default:
                return std::nullopt;
        }
    }
    return token;
}

// The tokens row by row, or empty (and a test failure) when the drawing is not a square
// of readable tokens.
std::vector<SquareToken> ReadBoard(const std::vector<std::string>& rows) {
    std::vector<SquareToken> squares;
    for (const std::string& row : rows) {
        std::istringstream words(row);
        std::string word;
        size_t width = 0;
        while (words >> word) {
            std::optional<SquareToken> token = ReadToken(word);
            if (!token) {
                ADD_FAILURE() << "unreadable square \"" << word << "\" in row \"" << row << "\"";
                return {};
            }
            squares.push_back(*token);
            ++width;
        }
        // Comparing each row's width with the number of rows is what makes the drawing square;
        // Build relies on it to turn a list index into a column and a row.
        if (width != rows.size()) {
            ADD_FAILURE() << "row \"" << row << "\" has " << width << " squares, not "
                          << rows.size();
            return {};
        }
    }
    return squares;
}

KQCellMapData CellDataOf(const std::vector<SquareToken>& squares, int size) {
    std::vector<KQCellData5> cells;
    for (const SquareToken& square : squares) {
        cells.push_back(square.cell);
    }
    KQCellMapData data;
    data.SetCellData(size, cells);
    return data;
}

TestBoard Build(const std::vector<SquareToken>& squares, int size,
                std::shared_ptr<FakeLevelRuntime> level) {
    TestBoard board{level ? level : std::make_shared<FakeLevelRuntime>(), KQCellMap::Create()};
    // Reached after a failed read, which has already reported its failure, and also for a drawing
    // with no rows, which reports none.
    if (squares.empty()) {
        return board;
    }
    // The map needs its cells before GetCell can hand any out below, so initialising comes before
    // placing objects.
    board.map->Initialize(CellDataOf(squares, size), board.level);
    board.level->cellMap = board.map;
    for (size_t i = 0; i < squares.size(); ++i) {
        const SquareToken& square = squares[i];
        // Types up to KQOBJECT_TYPE_RANDOM name no concrete object to create, and a square without
        // a cell has nowhere to put one.
        if (square.objectType <= KQOBJECT_TYPE_RANDOM ||
            square.cell.m_iCellType == KQCELL_TYPE_NONE) {
            continue;
        }
        std::shared_ptr<KQObject> object = KQObject::CreateObject(square.objectType);
        if (!object) {
            ADD_FAILURE() << "type " << square.objectType << " makes no object";
            continue;
        }
        // The setter's result matters only when the flag was asked for: an object that refuses it
        // is reported, but is still placed without it.
        if (!object->SetIsAngry(square.angry) && square.angry) {
            ADD_FAILURE() << "type " << square.objectType << " cannot be angry";
        }
        if (!object->SetIsClimber(square.climber) && square.climber) {
            ADD_FAILURE() << "type " << square.objectType << " cannot climb";
        }
        if (square.state) {
            object->SetState(*square.state);
        }
        // Index to column and row: on a board of size 3, index 5 is column 2, row 1.
        board.map->GetCell(static_cast<int>(i) % size, static_cast<int>(i) / size)
            ->SetCellObject(object);
    }
    return board;
}

}  // namespace

KQCellMapData CellDataOf(const std::vector<std::string>& rows) {
    return CellDataOf(ReadBoard(rows), static_cast<int>(rows.size()));
}

TestBoard BuildBoard(const std::vector<std::string>& rows,
                     std::shared_ptr<FakeLevelRuntime> level) {
    return Build(ReadBoard(rows), static_cast<int>(rows.size()), std::move(level));
}

TestBoard BuildBoard(int n, const std::vector<int>& objectTypes,
                     std::shared_ptr<FakeLevelRuntime> level) {
    // Widened before multiplying, so that a large n can't overflow int. A wrong count gives the
    // same uninitialised board as an unreadable drawing.
    if (objectTypes.size() != static_cast<size_t>(n) * static_cast<size_t>(n)) {
        ADD_FAILURE() << objectTypes.size() << " object types for a board of " << n << " x " << n;
        return {level ? level : std::make_shared<FakeLevelRuntime>(), KQCellMap::Create()};
    }
    std::vector<SquareToken> squares(objectTypes.size());
    for (size_t i = 0; i < objectTypes.size(); ++i) {
        squares[i].cell.m_iCellType = KQCELL_TYPE_ORDINARY;
        squares[i].objectType = objectTypes[i];
    }
    return Build(squares, n, std::move(level));
}

// The squares must not be empty, as the first one's object is also passed on its own as the last
// argument.
KQOBJECT_POSSIBLEMOVE MoveOf(const TestBoard& board, const std::vector<KQCELLINDEX>& squares,
                             const KQCELLINDEX& dest) {
    std::vector<std::shared_ptr<KQObject>> objects;
    for (const KQCELLINDEX& square : squares) {
        objects.push_back(board.map->GetObjectPtr(square));
    }
    return KQOBJECT_POSSIBLEMOVE(objects, dest, objects.front());
}

std::vector<std::string> RandomRows(std::mt19937& random, int size,
                                    const std::vector<std::string>& tokens) {
    // The tokens must not be empty: size() - 1 would wrap round to a huge upper bound.
    std::uniform_int_distribution<size_t> pick(0, tokens.size() - 1);
    std::vector<std::string> rows;
    for (int y = 0; y < size; ++y) {
        std::string row;
        for (int x = 0; x < size; ++x) {
            // Picks are drawn left to right and top to bottom, so a generator with the same seed
            // gives the same rows again. The single spaces are what ReadBoard splits on.
            row += (x > 0 ? " " : "") + tokens[pick(random)];
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace testing_support
