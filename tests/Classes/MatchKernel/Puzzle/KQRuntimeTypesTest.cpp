/*
 * Tests the records that describe what a puzzle step did, and the level result. The first group
 * feeds sets of pieces to the erase shape, which sorts them by pattern and finds a centre and
 * arms; the next ones cover impacts, the array of erased objects and small records that read their
 * square and counts from the object they are given. The last group takes collect targets and level
 * results through JSON and checks how a score becomes a percentage. Records that look up a
 * position rely on the object's parent cell, so the board must outlive them.
 */
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::FakeLevelRuntime;
using testing_support::TestBoard;

namespace {

constexpr KQDIRECTION kUp = KQDIRECTION_UP;
constexpr KQDIRECTION kRight = KQDIRECTION_RIGHT;
constexpr KQDIRECTION kDown = KQDIRECTION_DOWN;
constexpr KQDIRECTION kLeft = KQDIRECTION_LEFT;

// An 8 x 8 board with a piece of type 1 on each given square and nothing elsewhere.
TestBoard BoardWithPiecesAt(const std::vector<KQCELLINDEX>& squares) {
    // -1 leaves a square without a piece. Squares are stored row by row, so (2, 5) becomes entry 2
    // + 5 * 8 = 42.
    std::vector<int> types(64, -1);
    for (const KQCELLINDEX& square : squares) {
        types[square.x + square.y * 8] = 1;
    }
    return BuildBoard(8, types);
}

KQObjectSet ObjectsAt(const TestBoard& board, const std::vector<KQCELLINDEX>& squares) {
    KQObjectSet objects;
    for (const KQCELLINDEX& square : squares) {
        // Every listed square must hold a piece, otherwise a null would enter the set.
        objects.insert(board.object(square.x, square.y));
    }
    return objects;
}

std::shared_ptr<KQObject> NormalPiece(KQOBJECT_TYPE type) {
    return KQObject::CreateObject(type);
}

// One group of pieces and the shape expected for it. A patternType of 0 means that no shape is
// found, which goes with an invalid centre and no arms. Arms are the directions in which a piece
// of the group touches the centre, listed clockwise from up.
struct ShapeCase {
    const char* name;
    std::vector<KQCELLINDEX> squares;
    int32_t patternType;
    KQCELLINDEX centre;
    std::vector<KQDIRECTION> arms;
};

}  // namespace

TEST(KQEraseShapeTest, ClassifiesGroupsWithTheirCentreAndArms) {
    const KQCELLINDEX none = KQCELLINDEX::InvalidIndex;
    // Types 1, 2 and 4 are lines of three, four and five; 3 is an L or T of five, 5 a larger
    // crossing without a line of five, and 6 a line of five with further pieces. For the L, row 2
    // and column 4 hold three pieces each and meet at (4, 2), which becomes the centre with arms
    // down and left.
    const std::vector<ShapeCase> cases = {
        {"row of three", {{2, 5}, {3, 5}, {4, 5}}, 1, {3, 5}, {kRight, kLeft}},
        {"column of three", {{6, 1}, {6, 2}, {6, 3}}, 1, {6, 2}, {kUp, kDown}},
        // Three in a row are a line of three, together or not.
        {"row of three with a gap", {{0, 0}, {1, 0}, {3, 0}}, 1, {1, 0}, {kLeft}},
        // The middle of four is the third object (4 / 2 = 2).
        {"row of four", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 2, {2, 0}, {kRight, kLeft}},
        {"column of four", {{7, 4}, {7, 5}, {7, 6}, {7, 7}}, 2, {7, 6}, {kUp, kDown}},
        {"L of five", {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}}, 3, {4, 2}, {kDown, kLeft}},
        {"T of five", {{1, 1}, {2, 1}, {3, 1}, {2, 2}, {2, 3}}, 3, {2, 1}, {kRight, kDown, kLeft}},
        {"row of five", {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}, 4, {2, 3}, {kRight, kLeft}},
        {"column of five", {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}, 4, {5, 2}, {kUp, kDown}},
        {"crossing lines of four",
         {{2, 0}, {2, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {2, 3}},
         5,
         {2, 2},
         {kUp, kRight, kDown, kLeft}},
        // Column 0 is the first of the equal largest columns, so the crossing of row 1 is
        // at its left end.
        {"H of seven",
         {{0, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {2, 2}},
         5,
         {0, 1},
         {kUp, kRight, kDown}},
        // The centre of a long line group is the middle of the largest row group, not of the
        // line.
        {"column of five with one beside",
         {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {5, 2}},
         6,
         {5, 2},
         {kLeft}},
        {"row of three meeting a column of five",
         {{2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}},
         6,
         {3, 0},
         {kRight, kLeft}},
        {"square of four", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 0, none, {}},
        {"two by two and one", {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 2}}, 0, none, {}},
        {"two rows of three", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, 0, none, {}},
        {"bent three", {{0, 0}, {1, 0}, {1, 1}}, 0, none, {}},
    };
    for (const ShapeCase& shapeCase : cases) {
        SCOPED_TRACE(shapeCase.name);
        // Each case gets its own board, because the shape reads positions from the pieces' parent
        // cells.
        const TestBoard board = BoardWithPiecesAt(shapeCase.squares);
        const KQObjectSet objects = ObjectsAt(board, shapeCase.squares);
        KQOBJECT_ERASE_SHAPE shape;
        EXPECT_EQ(shape.Init(objects), shapeCase.patternType != 0);
        EXPECT_EQ(shape.m_iPatternType, shapeCase.patternType);
        EXPECT_EQ(shape.m_kCenter, shapeCase.centre);
        EXPECT_EQ(shape.m_aArms, shapeCase.arms);
        // Without a shape the centre is the invalid index, which must not be used to read the
        // board.
        if (shapeCase.patternType != 0) {
            EXPECT_EQ(shape.m_pCenterObj, board.object(shapeCase.centre.x, shapeCase.centre.y));
        }
    }
}

TEST(KQEraseShapeTest, SmallGroupsAreCentredOnTheirFirstObject) {
    const TestBoard board = BoardWithPiecesAt({{3, 3}, {4, 3}});
    const KQObjectSet pair = ObjectsAt(board, {{4, 3}, {3, 3}});
    // The order inside the set decides which object is first, not the order in which the squares
    // are listed, so the test asks the set.
    const std::shared_ptr<KQObject> first = *pair.begin();

    const KQOBJECT_ERASE_SHAPE shape(pair);
    // Type 7 stands for groups too small to form a line, here a pair and below a single object.
    EXPECT_EQ(shape.m_iPatternType, 7);
    EXPECT_EQ(shape.m_pCenterObj, first);
    EXPECT_EQ(shape.m_kCenter, first->GetParentCell()->GetIndex());
    EXPECT_TRUE(shape.m_aArms.empty());

    // An object off the board keeps the invalid centre.
    KQOBJECT_ERASE_SHAPE single;
    const std::shared_ptr<KQObject> offBoard = NormalPiece(2);
    EXPECT_TRUE(single.Init(offBoard));
    EXPECT_EQ(single.m_iPatternType, 7);
    EXPECT_EQ(single.m_pCenterObj, offBoard);
    EXPECT_EQ(single.m_kCenter, KQCELLINDEX::InvalidIndex);
}

TEST(KQEraseShapeTest, BrokenGroupsAreFatal) {
    KQObjectSet offBoard;
    for (int i = 0; i < 3; ++i) {
        // Three pieces are needed to get past the route for small groups, where an object off the
        // board is still accepted. From three on, each object needs a square to be sorted into
        // rows and columns.
        offBoard.insert(NormalPiece(1));
    }
    EXPECT_FATAL(KQOBJECT_ERASE_SHAPE{offBoard}, "Object shape only work for cellmap objects...");

    // A line of three and an apart line of three: two long lines without a crossing.
    const std::vector<KQCELLINDEX> apart = {{0, 0}, {1, 0}, {2, 0}, {5, 2}, {5, 3}, {5, 4}};
    const TestBoard apartBoard = BoardWithPiecesAt(apart);
    EXPECT_FATAL(KQOBJECT_ERASE_SHAPE{ObjectsAt(apartBoard, apart)}, "Invalid status!!!");

    // A replaced object still names its old square: four objects on three squares of a row.
    const std::vector<KQCELLINDEX> row = {{0, 0}, {1, 0}, {2, 0}};
    const TestBoard rowBoard = BoardWithPiecesAt(row);
    // The set must be filled before the replacement. ObjectsAt reads the board and would later
    // find only the new piece on (0, 0), leaving three objects instead of four.
    KQObjectSet crowded = ObjectsAt(rowBoard, row);
    const std::shared_ptr<KQObject> replacement = NormalPiece(1);
    rowBoard.cell(0, 0)->SetCellObject(replacement);
    crowded.insert(replacement);
    EXPECT_FATAL(KQOBJECT_ERASE_SHAPE{crowded}, "Invalid input!");
}

TEST(KQImpactTest, GetPointsByDirKeepsTheStraightPointsOfOneDirectionInOrder) {
    KQOBJECT_IMPACT impact;
    // The points are given out of order. Those returned are sorted by rising coordinate and not by
    // distance, so going up (3, 0) comes before the nearer (3, 1). The diagonal point (4, 4) and
    // the centre itself belong to no direction.
    impact.InitAsByPoint({3, 3}, {{3, 1}, {5, 3}, {3, 0}, {4, 3}, {3, 5}, {1, 3}, {4, 4}, {3, 3}});
    EXPECT_EQ(impact.m_iImpactType, 2);
    EXPECT_EQ(impact.GetPointsByDir(kUp), (std::vector<KQCELLINDEX>{{3, 0}, {3, 1}}));
    EXPECT_EQ(impact.GetPointsByDir(kRight), (std::vector<KQCELLINDEX>{{4, 3}, {5, 3}}));
    EXPECT_EQ(impact.GetPointsByDir(kDown), (std::vector<KQCELLINDEX>{{3, 5}}));
    EXPECT_EQ(impact.GetPointsByDir(kLeft), (std::vector<KQCELLINDEX>{{1, 3}}));
    EXPECT_FATAL(impact.GetPointsByDir(KQDIRECTION_UP_RIGHT), "Invalid direction");
}

TEST(KQImpactTest, InitialisersSetTypeCentreAndLists) {
    const std::shared_ptr<KQObject> piece = NormalPiece(4);
    KQOBJECT_IMPACT impact;
    // The piece stands on no board, so its position comes from the record alone. The list of
    // points is filled from these positions.
    impact.InitAsEraseByType({1, 1}, {KQOBJECT_WITH_POS(piece, {6, 2})});
    EXPECT_EQ(impact.m_iImpactType, 4);
    EXPECT_EQ(impact.m_kCenter, KQCELLINDEX(1, 1));
    ASSERT_EQ(impact.m_aObjects.size(), 1u);
    EXPECT_EQ(impact.m_aObjects[0].m_pObject, piece);
    EXPECT_EQ(impact.m_aPoints, (std::vector<KQCELLINDEX>{{6, 2}}));

    // The same impact is used again on purpose: the initialiser must clear the points and objects
    // left by the previous one.
    impact.InitAsSuperPointByCol({2, 2});
    EXPECT_EQ(impact.m_iImpactType, 8);
    EXPECT_EQ(impact.m_kCenter, KQCELLINDEX(2, 2));
    EXPECT_TRUE(impact.m_aPoints.empty());
    EXPECT_TRUE(impact.m_aObjects.empty());

    // These four initialisers share one signature and differ in the type they set, so a table of
    // member pointers can check them all in one loop.
    const std::vector<std::pair<
        void (KQOBJECT_IMPACT::*)(const KQCELLINDEX&, const std::vector<KQCELLINDEX>&), int32_t>>
        pointInitialisers = {{&KQOBJECT_IMPACT::InitAsByLine, 1},
                             {&KQOBJECT_IMPACT::InitAsByPoint, 2},
                             {&KQOBJECT_IMPACT::InitAsByRow, 5},
                             {&KQOBJECT_IMPACT::InitAsByCol, 6}};
    for (const auto& [initialiser, type] : pointInitialisers) {
        KQOBJECT_IMPACT byPoints;
        (byPoints.*initialiser)({0, 4}, {{1, 4}, {2, 4}});
        EXPECT_EQ(byPoints.m_iImpactType, type);
        EXPECT_EQ(byPoints.m_kCenter, KQCELLINDEX(0, 4));
        EXPECT_EQ(byPoints.m_aPoints, (std::vector<KQCELLINDEX>{{1, 4}, {2, 4}}));
    }
}

TEST(KQErasedArrayTest, AddEraseFeedsEachObjectOnce) {
    TestBoard board = BuildBoard({
        "3 5",
        "3 _",
    });
    board.level->targetTypes = {{3, false}};
    const std::shared_ptr<KQObject> target = board.object(0, 0);
    // The plus count adds to the object itself, so this target counts as 1 + 2 = 3 when it is
    // erased.
    target->GetAsNormal()->SetPlusCount(2);
    const std::shared_ptr<KQObject> other = board.object(1, 0);

    KQOBJECT_ERASED_ARRAY erased;
    EXPECT_FALSE(erased.is_exist(target));
    erased.add_erase(KQOBJECT_WITH_POS(target), board.level);
    erased.add_erase(KQOBJECT_WITH_POS(other), board.level);
    // The target is added again with another position. The second call must change nothing: the
    // entry keeps (0, 0) and the level is fed only once.
    erased.add_erase(KQOBJECT_WITH_POS(target, {5, 5}), board.level);

    ASSERT_EQ(erased.size(), 2u);
    EXPECT_TRUE(erased.is_exist(target));
    EXPECT_TRUE(erased.is_exist(other));
    // This square also holds type 3 but was never added, which shows that the lookup goes by
    // object and not by type.
    EXPECT_FALSE(erased.is_exist(board.object(0, 1)));
    EXPECT_EQ(board.level->fedObjects, (std::vector<std::shared_ptr<KQObject>>{target, other}));

    EXPECT_EQ(erased[0].m_kPos, KQCELLINDEX(0, 0));
    EXPECT_TRUE(erased[0].m_bIsTarget);
    EXPECT_EQ(erased[0].m_iCountOnTarget, 3);
    EXPECT_FALSE(erased[1].m_bIsTarget);
    // An object that is no target counts 0, even though it was erased and fed to the level.
    EXPECT_EQ(erased[1].m_iCountOnTarget, 0);
    for (const KQOBJECT_ERASED& entry : erased) {
        EXPECT_TRUE(entry.m_bIsDirect);
        EXPECT_EQ(entry.m_iEraseCause, -1);
        EXPECT_FALSE(entry.m_bIsSoilErased);
        EXPECT_FALSE(entry.IsStaggeredByGroup());
        EXPECT_TRUE(entry.IsRemoveView());
    }
}

TEST(KQErasedArrayTest, AddEraseWithoutLevelIsLoggedAndFeedsNothing) {
    testing_support::LogCapture log;
    const std::shared_ptr<KQObject> piece = NormalPiece(3);
    KQOBJECT_ERASED_ARRAY erased;
    // The erasure is still recorded without a level, but nobody can say whether the piece is a
    // target, so it stays at no target and a count of 0.
    erased.add_erase(KQOBJECT_WITH_POS(piece, {1, 2}), nullptr);
    ASSERT_EQ(erased.size(), 1u);
    EXPECT_FALSE(erased[0].m_bIsTarget);
    EXPECT_EQ(erased[0].m_iCountOnTarget, 0);
    EXPECT_TRUE(log.contains("Level must be valid!"));
}

TEST(KQStepRecordsTest, RecordsTakeTheirObjectsSquareAndCounts) {
    const TestBoard board = BuildBoard({
        "2 10",
        "_ _",
    });
    const std::shared_ptr<KQObject> piece = board.object(0, 0);
    piece->GetAsNormal()->SetPlusCount(1);

    const KQOBJECT_WITH_POS onBoard(piece);
    EXPECT_EQ(onBoard.m_kPos, KQCELLINDEX(0, 0));

    // The count of 2 is the piece plus its plus count of 1. The second argument is the modify
    // type, which happens to be 2 as well.
    const KQOBJECT_SCORE_MODIFIED scored(onBoard, 2);
    EXPECT_EQ(scored.m_iCountOnTarget, 2);
    EXPECT_EQ(scored.m_iModifyType, 2);
    EXPECT_EQ(scored.m_kCause.m_pObject, piece);
    // A position record made without arguments holds no object, and the score record refuses it.
    EXPECT_FATAL(KQOBJECT_SCORE_MODIFIED{KQOBJECT_WITH_POS{}},
                 "Object score changed must be valid!");

    // Type 10 is marked for erasure as soon as it is generated, while the piece of type 2 below is
    // not.
    const KQOBJECT_GENERATED finalEgg(board.object(1, 0), {1, 0});
    EXPECT_TRUE(finalEgg.m_bEraseImmediately);
    EXPECT_FALSE(KQOBJECT_GENERATED(piece, {0, 0}).m_bEraseImmediately);

    const KQOBJECT_CYCLE_MOVE chain(piece, true);
    EXPECT_EQ(chain.m_kFrom, KQCELLINDEX(0, 0));
    EXPECT_TRUE(chain.m_bDanger);

    const KQCELL_MODIFIED unfrozen(board.cell(1, 1), 0);
    EXPECT_EQ(unfrozen.m_kPos, KQCELLINDEX(1, 1));
    EXPECT_FALSE(unfrozen.m_bHasSoil);

    // The first four arguments are two squares, column before row, and the last one is the gun
    // index.
    const KQOBJECT_FROM_TO jet(1, 2, 5, 2, 0, 8);
    EXPECT_EQ(jet.m_kFrom, KQCELLINDEX(1, 2));
    EXPECT_EQ(jet.m_kTo, KQCELLINDEX(5, 2));
    EXPECT_EQ(jet.m_iGunIndex, 8);
}

TEST(KQStepRecordsTest, IsObjectValidOnCellMapWhileTheCellStillHoldsTheObject) {
    const TestBoard board = BuildBoard({
        "2 3",
        "_ _",
    });
    const KQOBJECT_MODIFIED changed(KQOBJECT_WITH_POS(board.object(0, 0)), 0);
    EXPECT_TRUE(changed.IsObjectValidOnCellMap());
    EXPECT_FALSE(KQOBJECT_MODIFIED(KQOBJECT_WITH_POS(NormalPiece(1)), 1).IsObjectValidOnCellMap());

    // The replaced piece still names (0, 0) as its parent, so the check has to ask the square
    // which object it holds now.
    board.cell(0, 0)->SetCellObject(NormalPiece(4));
    EXPECT_FALSE(changed.IsObjectValidOnCellMap());
}

TEST(KQStepRecordsTest, CompareForObjectOnCellMapOrdersRowByRow) {
    const TestBoard board = BuildBoard({
        "_ _ 1",
        "1 _ _",
        "_ _ _",
    });
    // The row decides before the column: (2, 0) comes before (0, 1) although its column is larger.
    EXPECT_TRUE(CompareForObjectOnCellMap(board.object(2, 0), board.object(0, 1)));
    EXPECT_FALSE(CompareForObjectOnCellMap(board.object(0, 1), board.object(2, 0)));
}

TEST(KQCollectTargetInfoTest, JsonRoundTrip) {
    COLLECT_TARGET_INFO info;
    info.iCollectType = 3;
    info.iCurCount = 7;
    info.iTotalCount = 20;
    info.bIsClimber = true;
    const Json::Value json = info.toJSON();
    EXPECT_EQ(json, testing_support::JsonOf(
                        R"({"iCollectType": 3, "iCurCount": 7, "iTotalCount": 20,
                            "bIsClimber": true})"));

    COLLECT_TARGET_INFO read;
    read.Parse(json);
    EXPECT_EQ(read.toJSON(), json);
    // Parsing null leaves the fields as they were and does not reset them.
    read.Parse(Json::Value());
    EXPECT_EQ(read.toJSON(), json);
}

TEST(KQLevelResultTest, JsonRoundTripKeepsEveryField) {
    KQLEVEL_RESULT result;
    EXPECT_EQ(result.aFruitGotByStar, (std::array<int32_t, 4>{0, 0, 0, 0}));
    result.bIsSucceed = true;
    COLLECT_TARGET_INFO target;
    target.iCollectType = 26;
    target.iCurCount = 2;
    target.iTotalCount = 4;
    result.aTargetsInfo = {target, target};
    result.iTotalTargetValue = 150;
    result.iStar = 2;
    result.iScore = 12000;
    result.iFruit = 5;
    result.iLevelMode = 1;
    result.iLevelType = 2;
    result.iLeftMoves = 3;
    result.iLeftSeconds = 40;
    result.aScoreValue = {100, 200, 300, 400};
    result.aFruitGotByStar = {1, 2, 3, 4};
    const Json::Value json = result.toJSON();
    EXPECT_EQ(json["aTargetsInfo"].size(), 2u);
    EXPECT_EQ(json["aTargetsInfo"][1]["iCollectType"], 26);
    EXPECT_EQ(json["aScoreValue"], testing_support::JsonOf("[100, 200, 300, 400]"));
    EXPECT_EQ(json["iLeftSeconds"], 40);

    KQLEVEL_RESULT read;
    // The lists start with other contents and lengths so that Parse has to replace them; adding to
    // them would leave five targets and five score values.
    read.aTargetsInfo = {target, target, target};
    read.aScoreValue = {9};
    read.Parse(json);
    EXPECT_EQ(read.toJSON(), json);
}

TEST(KQLevelResultTest, ParseTakesTheFirstFourFruitAndSkipsNull) {
    KQLEVEL_RESULT result;
    result.iStar = 1;
    // Null is skipped silently, while the number below is skipped with a log message. Neither
    // changes the result.
    result.Parse(Json::Value());
    EXPECT_EQ(result.iStar, 1);

    testing_support::LogCapture log;
    result.Parse(Json::Value(3));
    EXPECT_EQ(result.iStar, 1);
    EXPECT_TRUE(log.contains("invalid level result"));

    // The fruit list has room for four, so the fifth value, 9, is dropped. Fields that are absent,
    // such as the star, are accepted.
    result.Parse(testing_support::JsonOf(
        R"({"aTargetsInfo": [], "aScoreValue": [], "aFruitGotByStar": [5, 6, 7, 8, 9]})"));
    EXPECT_EQ(result.aFruitGotByStar, (std::array<int32_t, 4>{5, 6, 7, 8}));
}

TEST(KQLevelResultTest, ParseOfListsThatAreNotArraysIsFatal) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"aTargetsInfo", "invalid aTargetsInfo"},
        {"aScoreValue", "invalid aScoreValue"},
        {"aFruitGotByStar", "invalid aFruitGotByStar"},
    };
    for (const auto& [key, message] : cases) {
        SCOPED_TRACE(key);
        // Everything else in the JSON comes from a valid result, so the message can only be caused
        // by the one list replaced below.
        Json::Value json = KQLEVEL_RESULT().toJSON();
        json[key] = Json::Value(Json::objectValue);
        KQLEVEL_RESULT result;
        EXPECT_FATAL(result.Parse(json), message);
    }
}

TEST(KQLevelResultTest, CheckTargetFinishedNeedsEveryTargetAndAStar) {
    KQLEVEL_RESULT result;
    COLLECT_TARGET_INFO done;
    done.iCurCount = 5;
    done.iTotalCount = 5;
    COLLECT_TARGET_INFO open = done;
    open.iCurCount = 4;
    result.aTargetsInfo = {done};
    // The only target is complete at 5 of 5, but without a star the level does not count as
    // finished.
    EXPECT_FALSE(result.CheckTargetFinished());
    result.iStar = 1;
    EXPECT_TRUE(result.CheckTargetFinished());
    // One target at 4 of 5 is enough to undo the result, even with the star in place.
    result.aTargetsInfo.push_back(open);
    EXPECT_FALSE(result.CheckTargetFinished());
}

TEST(KQLevelResultTest, GetPercentInterpolatesBetweenTheStarValues) {
    KQLEVEL_RESULT result;
    result.aScoreValue = {100, 200, 300, 400};
    // The curve runs through (0, 0), (100, 20), (200, 50), (300, 80) and (400, 100). A total of
    // 150 lies halfway in the second segment: 20 + 0.5 * (50 - 20) = 35. Totals beyond the last
    // value stay at 100.
    const std::vector<std::pair<int32_t, float>> cases = {
        {0, 0.0f},    {50, 10.0f},   {100, 20.0f},  {150, 35.0f},
        {350, 90.0f}, {400, 100.0f}, {500, 100.0f},
    };
    for (const auto& [total, percent] : cases) {
        result.iTotalTargetValue = total;
        EXPECT_FLOAT_EQ(result.GetPercent({20, 50, 80}, 100), percent) << total;
    }
}

TEST(KQLevelResultTest, GetPercentNeedsRisingPoints) {
    KQLEVEL_RESULT result;
    result.iTotalTargetValue = 150;
    // The first segment starts at 0, so a first star value of 0 does not rise and the segment
    // would have no width to divide by.
    result.aScoreValue = {0, 200, 300, 400};
    EXPECT_FATAL(result.GetPercent({20, 50, 80}, 100), "Value points array must be increased");

    result.aScoreValue = {100, 200, 300, 400};
    EXPECT_FATAL(result.GetPercent({20, 20, 80}, 100), "Percent array must be increased");

    // Fewer than four star values cannot rise to the last segment.
    result.aScoreValue = {100, 200};
    // The points are checked only as far as the total requires: 150 lies between 100 and 200 and
    // still gives 35, while 250 needs the missing third value and is fatal.
    result.iTotalTargetValue = 150;
    EXPECT_FLOAT_EQ(result.GetPercent({20, 50, 80}, 100), 35.0f);
    result.iTotalTargetValue = 250;
    EXPECT_FATAL(result.GetPercent({20, 50, 80}, 100), "Value points array must be increased");
}
