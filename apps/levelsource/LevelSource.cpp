/*
 * Turns a JSON description of a level into the bytes of the game's binary level file, or into
 * level data read back from those bytes. LevelOf walks the JSON and fills one KQLevelData through
 * the Read functions, while small checkers such as IntOf and ArrayOf throw a SourceError naming
 * the member at fault. LevelFileOfSource is where that exception becomes an error text and an
 * empty result. LevelOfSource saves and loads again rather than handing out LevelOf's object, so
 * its caller gets what the binary file holds. The board has to be read before the drops, which
 * take their width from it.
 */
#include "apps/levelsource/LevelSource.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "libQorSDK/core/file/QorStringFile.h"

namespace {

// Reading stops at the first fault: an error that says what is wrong. Nothing else is caught,
// so that a fault of the reader itself is not taken for a fault of the source.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Counts from 0, as JSON arrays do: the second board row is reported as "board[1]".
std::string Indexed(const std::string& name, Json::ArrayIndex index) {
    return name + "[" + std::to_string(index) + "]";
}

// The value as an object, so that its members can be looked up.
const Json::Value& ObjectOf(const Json::Value& value, const std::string& name) {
    // A missing member reads as null and is refused here as well. Looking up a name in a number or
    // text would make jsoncpp raise its own error, which the SourceError handler does not catch.
    if (!value.isObject()) {
        throw SourceError(name + " must be an object");
    }
    return value;
}

// Null is refused, so callers for which the array is optional test for null first.
const Json::Value& ArrayOf(const Json::Value& value, const std::string& name) {
    if (!value.isArray()) {
        throw SourceError(name + " must be an array");
    }
    return value;
}

int32_t IntOf(const Json::Value& value, const std::string& name) {
    // Null fails, which makes a member read without a null test mandatory. For jsoncpp 3.0 is an
    // integer, but 3.5 and 3000000000 are not.
    if (!value.isInt()) {
        throw SourceError(name + " must be an integer");
    }
    return value.asInt();
}

// Missing is false.
bool FlagOf(const Json::Value& value, const std::string& name) {
    // The type is tested first because asBool would also convert a number such as 1. For null it
    // gives false.
    if (!value.isNull() && !value.isBool()) {
        throw SourceError(name + " must be true or false");
    }
    return value.asBool();
}

// The whole text as a decimal number in 32 bits, or nothing.
std::optional<int32_t> DecimalOf(const std::string& text) {
    int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character it cannot use, so "12x" leaves stop short of the end
    // and is refused. It takes a minus but no plus or leading space: "-1" passes, "+1" does not,
    // and 2147483648 reports a range error.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

int32_t IntKey(const std::string& key, const std::string& name) {
    if (const std::optional<int32_t> number = DecimalOf(key)) {
        return *number;
    }
    throw SourceError(name + " key \"" + key + "\" is not a number");
}

// A type the object factory knows (0 random and -1 empty included).
KQOBJECT_TYPE CheckedType(KQOBJECT_TYPE type) {
    if (!KQObject::GetMetaDataByType(type)) {
        throw SourceError("object type " + std::to_string(type) + " makes no object");
    }
    return type;
}

// A type the level can generate: a real object (not a random piece or empty).
KQOBJECT_TYPE GeneratedType(KQOBJECT_TYPE type) {
    // Tested before the factory lookup, which would let 0 and -1 through.
    if (type <= KQOBJECT_TYPE_RANDOM) {
        throw SourceError("type " + std::to_string(type) + " cannot be generated");
    }
    return CheckedType(type);
}

// Missing gives an empty map, and a weight of 0 is kept as an entry. Whether an empty result is
// acceptable is left to the caller: LevelOf goes on to demand a positive total.
std::map<KQOBJECT_TYPE, int32_t> WeightsOf(const Json::Value& value, const std::string& name) {
    std::map<KQOBJECT_TYPE, int32_t> weights;
    if (value.isNull()) {
        return weights;
    }
    for (const std::string& key : ObjectOf(value, name).getMemberNames()) {
        const int32_t weight = IntOf(value[key], name + "." + key);
        if (weight < 0) {
            throw SourceError(name + "." + key + " must not be negative");
        }
        // Keys are compared as numbers from here on, so "07" and "7" are the same type and the
        // later one replaces the earlier.
        weights[GeneratedType(IntKey(key, name))] = weight;
    }
    return weights;
}

std::vector<KQStepRange> RangesOf(const Json::Value& value, const std::string& name) {
    std::vector<KQStepRange> ranges;
    if (value.isNull()) {
        return ranges;
    }
    for (const Json::Value& pair : ArrayOf(value, name)) {
        if (!pair.isArray() || pair.size() != 2) {
            throw SourceError(name + " holds [begin, end] pairs");
        }
        const int32_t begin = IntOf(pair[0], name);
        const int32_t end = IntOf(pair[1], name);
        // The upper limit makes the casts below lossless, since begin is smaller than end. [0, 10]
        // passes; [5, 5] is empty and refused, and so is [0, 32768], which does not fit 16 bits.
        if (begin < 0 || begin >= end || end > std::numeric_limits<int16_t>::max()) {
            throw SourceError(name + " needs 0 <= begin < end");
        }
        ranges.emplace_back(static_cast<int16_t>(begin), static_cast<int16_t>(end));
    }
    return ranges;
}

// What one board token describes: the cell and the object on it. ReadBoard splits the two into
// parallel lists.
struct Square {
    KQCellData5 cell;
    KQObjectData2 object;
};

// The floor a square's first character names: its cell type (2 to 6), or 0 for none.
int FloorOf(char marker) {
    constexpr std::string_view kFloorMarkers = "  #&@*>";  // at the index of their cell type
    // The two leading spaces only pad the indexes, and the search starts behind them. '&' is found
    // at index 3 and so means cell type 3; a digit or '_' is not found and means no floor marker.
    const std::size_t type = kFloorMarkers.find(marker, KQCELL_TYPE_GRASS);
    if (type == std::string_view::npos) {
        return KQCELL_TYPE_NONE;
    }
    return static_cast<int>(type);
}

// Flags may come in any order, and repeating one changes nothing. Case matters: 'g' and 'G' set
// different members, as do 'c' and 'C'.
void SetFlag(Square& square, char flag, const std::string& token) {
    switch (flag) {
        case 'f':
            square.cell.m_bIsFrozen = true;
            break;
        case 'c':
            square.cell.m_bIsCollectible = true;
            break;
        case 'g':
            square.cell.m_bIsGenCell = true;
            break;
        case 'G':
            square.cell.m_bIsClimberGen = true;
            break;
        case 'a':
            square.object.m_bIsAngry = true;
            break;
        case 'C':
            square.object.m_bIsClimber = true;
            break;
        // The four direction letters share one member, so in "UR" the last one, right, counts.
        case 'U':
            square.cell.m_iConveyorDir = KQDIRECTION_UP;
            break;
        case 'R':
            square.cell.m_iConveyorDir = KQDIRECTION_RIGHT;
            break;
        case 'D':
            square.cell.m_iConveyorDir = KQDIRECTION_DOWN;
            break;
        case 'L':
            square.cell.m_iConveyorDir = KQDIRECTION_LEFT;
            break;
        default:
            throw SourceError("square \"" + token + "\" has an unknown flag");
    }
}

// A token is "." alone, or an optional floor marker, then a type number or '_', then flags.
// "#12fR" gives cell type 2 from the '#', object type 12 if the factory knows it, a frozen cell
// and a conveyor to the right.
Square SquareOf(const std::string& token) {
    Square square;
    // Set first because both "." and "_" leave it as it is. They differ in the cell: "." keeps the
    // type a new cell has, "_" goes on to an ordinary cell or the marked floor.
    square.object.m_iType = KQOBJECT_TYPE_EMPTY;
    if (token == ".") {
        return square;
    }
    // Reading the first character needs a token that is not empty, which splitting with >>
    // guarantees.
    const int floorType = FloorOf(token[0]);
    const bool hasFloor = floorType != KQCELL_TYPE_NONE;
    std::size_t at = hasFloor ? 1 : 0;
    square.cell.m_iCellType = KQCELL_TYPE_ORDINARY;
    if (hasFloor) {
        square.cell.m_iCellType = floorType;
    }
    if (at < token.size() && token[at] == '_') {
        // Only digits start a number, so "-1" is refused on the board and an empty square is
        // written "_". The cast is needed because isdigit is undefined for negative char values.
        ++at;
    } else if (at < token.size() && std::isdigit(static_cast<unsigned char>(token[at]))) {
        const std::size_t start = at;
        while (at < token.size() && std::isdigit(static_cast<unsigned char>(token[at]))) {
            ++at;
        }
        const std::optional<int32_t> type = DecimalOf(token.substr(start, at - start));
        // The text holds nothing but digits, so the only way this can fail is a number too large
        // for 32 bits.
        if (!type) {
            throw SourceError("square \"" + token + "\" names a type beyond 32 bits");
        }
        square.object.m_iType = CheckedType(*type);
    } else {
        throw SourceError("square \"" + token + "\" names no object (a type number or _)");
    }
    for (; at < token.size(); ++at) {
        SetFlag(square, token[at], token);
    }
    return square;
}

void ReadBoard(const Json::Value& rows, KQLevelData& level) {
    // The number of rows sets the size, and each row must then have as many squares, so the board
    // is square.
    const auto size = static_cast<int32_t>(ArrayOf(rows, "board").size());
    std::vector<KQCellData5> cells;
    std::vector<KQObjectData2> objects;
    for (Json::ArrayIndex y = 0; y < rows.size(); ++y) {
        const Json::Value& row = rows[y];
        if (!row.isString()) {
            throw SourceError(Indexed("board", y) + " must be a text");
        }
        // Any run of blanks separates squares, so rows may be padded to line up their columns.
        std::istringstream words(row.asString());
        int32_t width = 0;
        for (std::string token; words >> token; ++width) {
            const Square square = SquareOf(token);
            // Squares are appended row by row: on a board of 8, column 2 of row 1 lands at index 1
            // * 8 + 2 = 10 in both lists.
            cells.push_back(square.cell);
            objects.push_back(square.object);
        }
        if (width != size) {
            throw SourceError("board row \"" + row.asString() + "\" has " + std::to_string(width) +
                              " squares, not " + std::to_string(size));
        }
    }
    // Also catches the empty board, which passes the loop without an error. Nothing has been
    // stored in the level up to here.
    if (size < 1 || size > 8) {
        throw SourceError("the board needs 1 to 8 rows");
    }
    level.m_CellMapData.SetCellData(size, cells);
    level.m_ObjectMapData.SetInitialObjects(size, objects);
}

void ReadDrops(const Json::Value& rows, KQLevelData& level) {
    if (rows.isNull()) {
        return;
    }
    // Comes from the cell map that ReadBoard filled, so calling this before ReadBoard would
    // measure the rows against the wrong width.
    const int32_t size = level.m_CellMapData.GetCellMapSize();
    level.m_GenDropObjects.Init(size);
    // Called only for its check; indexing a value that is no array would raise a jsoncpp error
    // instead of a SourceError.
    ArrayOf(rows, "drops");
    for (Json::ArrayIndex y = 0; y < rows.size(); ++y) {
        if (!rows[y].isString()) {
            throw SourceError(Indexed("drops", y) + " must be a text");
        }
        std::istringstream words(rows[y].asString());
        std::vector<KQObjectData2> drops;
        for (std::string token; words >> token;) {
            // Random (0) and empty (-1) are allowed, and written as numbers, unlike the '_' of the
            // board.
            drops.push_back({CheckedType(IntKey(token, "drops")), false, false});
        }
        if (drops.size() != static_cast<std::size_t>(size)) {
            throw SourceError("drop rows must give one type per column");
        }
        for (std::size_t column = 0; column < drops.size(); ++column) {
            // Turns rows into columns: with the rows "a b" and "c d", column 0 receives a, c and
            // column 1 receives b, d. The width test above runs first, so the columns stay equally
            // long.
            level.m_GenDropObjects.GetColumns()[column].push_back(drops[column]);
        }
    }
}

void ReadTargets(const Json::Value& source, KQLevelData& level) {
    const Json::Value& targets = source["targets"];
    // The null test must come before ArrayOf, which throws on null. Missing targets are accepted
    // here because a boss may be the target; LevelOf refuses a level that ends up with none.
    for (Json::ArrayIndex i = 0; !targets.isNull() && i < ArrayOf(targets, "targets").size(); ++i) {
        const std::string name = Indexed("targets", i);
        const Json::Value& value = ObjectOf(targets[i], name);
        auto target = std::make_shared<KQCollectTargetData>();
        target->m_iObjType = IntOf(value["type"], name + ".type");
        target->m_iCount = IntOf(value["count"], name + ".count");
        target->m_bIsClimber = FlagOf(value["climber"], name + ".climber");
        if (target->m_iCount < 1) {
            throw SourceError("target counts must be above 0");
        }
        level.m_LevelTargets.m_aTargets.push_back(target);
    }
    if (source["boss"].isNull()) {
        return;
    }
    const Json::Value& boss = ObjectOf(source["boss"], "boss");
    level.m_iBossHP = IntOf(boss["hp"], "boss.hp");
    // The weapons must be given, though the array may be empty. They go into a set, so a repeated
    // type counts once.
    for (const Json::Value& weapon : ArrayOf(boss["weapons"], "boss.weapons")) {
        level.m_LevelTargets.m_pBossTarget->m_setWeapons.insert(IntOf(weapon, "boss.weapons"));
    }
    // The list shares the boss target with m_pBossTarget instead of copying it. It goes in after
    // the ordinary targets, and LevelOf counts on finding it in this list.
    level.m_LevelTargets.m_aTargets.push_back(level.m_LevelTargets.m_pBossTarget);
}

void ReadClimbers(const Json::Value& value, KQLevelData& level) {
    if (value.isNull()) {
        return;
    }
    ObjectOf(value, "climbers");
    KQClimberData& climbers = level.m_ClimberData;
    for (const auto& [type, weight] : WeightsOf(value["weights"], "climbers.weights")) {
        climbers.AddClimberProb(type, weight);
    }
    // Without "numbers" the list a new KQClimberData starts with stays. When given, it replaces
    // that list whole, hence the clear; an empty array leaves no numbers.
    if (!value["numbers"].isNull()) {
        climbers.m_aRandClimberNums.clear();
        for (const Json::Value& number : ArrayOf(value["numbers"], "climbers.numbers")) {
            climbers.m_aRandClimberNums.push_back(IntOf(number, "climbers.numbers"));
        }
    }
    climbers.m_aClimberSteps = RangesOf(value["steps"], "climbers.steps");
}

// The members gameType, moves, weights, board and a target or boss are required; the others may be
// missing. The checks that compare members with each other come last, once the targets are known.
KQLevelData LevelOf(const Json::Value& source) {
    ObjectOf(source, "the root");
    KQLevelData level;
    level.m_iGameType = IntOf(source["gameType"], "gameType");
    if (!std::set<int32_t>{KQLEVEL_TYPE_NORMAL, KQLEVEL_TYPE_BOSS, KQLEVEL_TYPE_OBSTACLE,
                           KQLEVEL_TYPE_CLIMBER, KQLEVEL_TYPE_BONUS}
             .contains(level.m_iGameType)) {
        throw SourceError("gameType must be 0, 2, 3, 5 or 6");
    }
    level.m_iMode = KQLEVEL_MODE_MOVES;
    if (!source["mode"].isNull()) {
        level.m_iMode = IntOf(source["mode"], "mode");
    }
    if (level.m_iMode != KQLEVEL_MODE_MOVES && level.m_iMode != KQLEVEL_MODE_TIME) {
        throw SourceError("mode must be 0 (moves) or 1 (seconds)");
    }
    // Required even when the mode is seconds, whereas missing seconds become 0.
    level.m_iInitMoveCount = IntOf(source["moves"], "moves");
    level.m_iSeconds = source["seconds"].isNull() ? 0 : IntOf(source["seconds"], "seconds");
    if (!source["stars"].isNull()) {
        if (ArrayOf(source["stars"], "stars").size() != 3) {
            throw SourceError("stars needs three thresholds");
        }
        for (Json::ArrayIndex i = 0; i < 3; ++i) {
            level.m_aStars[i] = IntOf(source["stars"][i], "stars");
        }
    }
    level.m_iGenWolf = FlagOf(source["wolf"], "wolf") ? 1 : 0;

    KQLevelObjectGenProb& prob = level.m_ObjGenProb;
    // Assigned one at a time, so other entries already in the map stay. The angry weights below
    // replace their map as a whole.
    for (const auto& [type, weight] : WeightsOf(source["weights"], "weights")) {
        prob.m_mapNormalProbs[type] = weight;
    }
    prob.m_mapAngryProbs = WeightsOf(source["angryWeights"], "angryWeights");
    const Json::Value& steps = source["steps"];
    // Missing steps loop over an empty list, which keeps ObjectOf from throwing on null.
    for (const std::string& key :
         steps.isNull() ? std::vector<std::string>{} : ObjectOf(steps, "steps").getMemberNames()) {
        prob.m_mapRangeSteps[GeneratedType(IntKey(key, "steps"))] =
            RangesOf(steps[key], "steps." + key);
    }
    // Has to follow the filling of the maps and precede the test of the total. Weights that are
    // all 0, such as {"3": 0}, are refused there just like missing ones.
    prob.RebuildEntriesFromMaps();
    if (prob.GetTotalProb() <= 0) {
        throw SourceError("weights must give some piece a weight above 0");
    }

    ReadBoard(source["board"], level);
    ReadDrops(source["drops"], level);
    ReadTargets(source, level);
    ReadClimbers(source["climbers"], level);
    const bool boss = !source["boss"].isNull();
    // Refuses both mismatches: a boss level without "boss", and "boss" in a level of another type.
    if ((level.m_iGameType == KQLEVEL_TYPE_BOSS) != boss) {
        throw SourceError("a boss, and only a boss, is the target of a boss level (gameType 2)");
    }
    // The boss is in the list itself, so a size of exactly 1 means that it is alone.
    if (level.m_LevelTargets.m_aTargets.size() != 1 && boss) {
        throw SourceError("a boss level has no other target");
    }
    if (level.m_LevelTargets.m_aTargets.empty()) {
        throw SourceError("a level needs a target");
    }
    // Done last, when the board, the drops and the targets are all in the level.
    level.CalculateUnitTargetValue();
    return level;
}

}  // namespace

bool IsLevelSource(const Json::Value& value) {
    // Looks at the shape only: a value that passes can still be refused by LevelOf. isObject goes
    // first because isMember may only be asked of an object or null.
    return value.isObject() && value.isMember("board");
}

std::optional<std::string> LevelFileOfSource(const Json::Value& source, std::string& error) {
    try {
        QorStringFile file("level.bin");
        // LevelOf finishes before SaveBinary starts, so a refused source writes no bytes. On
        // success the error text is left untouched.
        LevelOf(source).SaveBinary(&file);
        return file.GetBytes();
    } catch (const SourceError& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

std::optional<KQLevelData> LevelOfSource(const Json::Value& source, std::string& error) {
    const std::optional<std::string> bytes = LevelFileOfSource(source, error);
    if (!bytes) {
        return std::nullopt;
    }
    QorStringFile file("level.bin", *bytes);
    KQLevelData level;
    // The loader applies its own checks and receives the same error text, so a source that LevelOf
    // accepted can still fail here.
    if (!level.LoadBinary(&file, &error)) {
        return std::nullopt;
    }
    return level;
}
