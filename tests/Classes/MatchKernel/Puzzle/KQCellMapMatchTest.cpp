/*
 * Checks how the board finds what can be erased now and what one swap could make erasable. Fixed
 * boards pin down merging, ordering, priorities between kinds of sets and the grove rule, and
 * random boards compare the quick queries with the full searches. Searches return objects, which
 * the helpers turn into (column, row) squares through each object's parent cell. That makes the
 * results readable, and it means an object must still stand on a live board when it is converted.
 */
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectGrassMaker.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSuperBoom.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::JsonOf;
using testing_support::LiteralPattern;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

using Square = std::pair<int, int>;
using Squares = std::vector<Square>;

// Where the objects stand, in the order given.
Squares SquaresOf(const std::vector<std::shared_ptr<KQObject>>& objects) {
    // The parent cell is used without a null test, so this is for objects on a board; one that was
    // created but not placed has no square to report.
    Squares squares;
    for (const auto& object : objects) {
        std::shared_ptr<KQCell> cell = object->GetParentCell();
        squares.emplace_back(cell->GetX(), cell->GetY());
    }
    return squares;
}

// Each set's squares, sorted, in the order of the sets.
std::vector<Squares> SquaresOf(const ERASABLE_OBJECT_SET& sets) {
    // Members are sorted by square because the order inside a set says nothing about the board.
    // The order of the sets is left as found, since tests below depend on it.
    std::vector<Squares> result;
    for (const KQObjectSet& set : sets) {
        Squares squares = SquaresOf(std::vector<std::shared_ptr<KQObject>>(set.begin(), set.end()));
        std::sort(squares.begin(), squares.end());
        result.push_back(squares);
    }
    return result;
}

// The destination is kept apart from the mover's square: a move found by search names where the
// piece would go while the piece itself is still where it was.
Square Dest(const KQOBJECT_POSSIBLEMOVE& move) {
    return {move.m_kDestIndex.x, move.m_kDestIndex.y};
}

}  // namespace

TEST(KQCellMapMatchTest, LinesMergeIntoErasableSets) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<Squares> sets;
    };
    // The L shows the merge: the row (0, 0) to (2, 0) and the column (0, 0) to (0, 2) share the
    // corner, so they become one set of five squares and not two of three. In the egg case the
    // third 8 in row 1 lies under the row of 8s, but two in a column are too few to join it.
    const std::vector<Case> cases = {
        {"row of three",
         {"1 1 1 _ _", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _"},
         {{{0, 0}, {1, 0}, {2, 0}}}},
        {"row of four",
         {"_ _ _ _ _", "2 2 2 2 _", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _"},
         {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}}},
        {"row of five",
         {"_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _", "3 3 3 3 3"},
         {{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}}},
        {"column of three",
         {"_ _ _ _ _", "_ _ 4 _ _", "_ _ 4 _ _", "_ _ 4 _ _", "_ _ _ _ _"},
         {{{2, 1}, {2, 2}, {2, 3}}}},
        {"L sharing a corner",
         {"5 5 5 _ _", "5 _ _ _ _", "5 _ _ _ _", "_ _ _ _ _", "_ _ _ _ _"},
         {{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}}},
        {"T",
         {"_ _ _ _ _", "_ 6 6 6 _", "_ _ 6 _ _", "_ _ 6 _ _", "_ _ _ _ _"},
         {{{1, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 1}}}},
        {"two separate lines",
         {"1 1 1 _ _", "_ _ _ _ _", "_ _ _ _ 2", "_ _ _ _ 2", "_ _ _ _ 2"},
         {{{0, 0}, {1, 0}, {2, 0}}, {{4, 2}, {4, 3}, {4, 4}}}},
        {"another type breaks the line",
         {"1 1 2 1 1", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _"},
         {}},
        {"an empty square breaks the line",
         {"1 _ 1 _ _", "1 _ _ _ _", "_ _ _ _ _", "1 _ _ _ _", "_ _ _ _ _"},
         {}},
        {"frozen squares take part",
         {"_ 3f _ _ _", "_ 3 _ _ _", "_ 3f _ _ _", "_ _ _ _ _", "_ _ _ _ _"},
         {{{1, 0}, {1, 1}, {1, 2}}}},
        {"angry pieces take part",
         {"1a 1 1a _ _", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _"},
         {{{0, 0}, {1, 0}, {2, 0}}}},
        {"objects that cannot link form no line",
         {"7 7 7 _ _", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _"},
         {}},
        {"an egg links with eggs of its own stage only",
         {"8 8 8 _ _", "9 9 8 _ _", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _"},
         {{{0, 0}, {1, 0}, {2, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildBoard(c.rows);
        EXPECT_EQ(SquaresOf(board.map->FindAllErasableObjects(false, false)), c.sets);
        // The stability query has its own way to the answer and must say stable exactly when the
        // search has found nothing.
        EXPECT_EQ(board.map->CheckIsStable(), c.sets.empty());
    }
}

TEST(KQCellMapMatchTest, IsInErasableSetAgreesWithTheSetsFoundOnRandomBoards) {
    // Mostly three colours, so that lines of every shape are common, among squares that stop
    // or bend the rules: no square, no object, objects that cannot link, frozen and grove
    // squares, collectibles on collectible squares, booms and grass makers (some triggered).
    const std::vector<std::string> tokens = {"1", "2", "3", "1",   "2",  "3",  "1f", "*2",
                                             "3", "_", "7", "26c", "12", "19", "1c", "2"};
    std::mt19937 draws(7);
    // Both ends of this distribution are included, hence the size less one; the full size would
    // index past the last token.
    std::uniform_int_distribution<size_t> token(0, tokens.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    constexpr int kSize = 5;
    int inSets = 0;
    int outOfSets = 0;
    for (int round = 0; round < 600; ++round) {
        std::vector<std::string> rows;
        for (int y = 0; y < kSize; ++y) {
            std::string row;
            for (int x = 0; x < kSize; ++x) {
                row += (x ? " " : "") +
                       (percent(draws) == 0 ? std::string(".") : tokens[token(draws)]);
            }
            rows.push_back(row);
        }
        TestBoard board = BuildBoard(rows);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                std::shared_ptr<KQObject> object = board.object(x, y);
                // Roughly three objects in a hundred go on to the trigger step, and those that are
                // neither boom nor grass maker pass through unchanged. Triggers have to stay rare,
                // because a triggered object hides the lines of its board and the line rules would
                // hardly be tested.
                if (!object || percent(draws) >= 3) {
                    continue;
                }
                if (object->GetType() == KQOBJECT_TYPE_BOOM) {
                    object->GetAsBoom()->SetTriggered(true);
                } else if (object->GetType() == KQOBJECT_TYPE_GRASS_MAKER && board.object(0, 0) &&
                           board.object(0, 0) != object) {
                    // Not itself: a maker holding itself would never be freed.
                    object->GetAsGrassMaker()->SetTriggerObj(board.object(0, 0));
                }
            }
        }
        // The collectible rule is skipped here because the single-square query is about lines and
        // triggered objects. With the rule on, a collectible on its square would count as a set
        // and the two would disagree.
        const ERASABLE_OBJECT_SET sets = board.map->FindAllErasableObjects(true, false);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                std::shared_ptr<KQObject> object = board.object(x, y);
                // A square without an object is in no set, and the null test keeps a null pointer
                // from being looked up.
                const bool inSet =
                    object && std::any_of(sets.begin(), sets.end(), [&](const KQObjectSet& set) {
                        return set.count(object) > 0;
                    });
                (inSet ? inSets : outOfSets)++;
                ASSERT_EQ(board.map->IsInErasableSet(KQCELLINDEX(x, y)), inSet)
                    << "square (" << x << ", " << y << ") of\n"
                    << rows[0] << "\n"
                    << rows[1] << "\n"
                    << rows[2] << "\n"
                    << rows[3] << "\n"
                    << rows[4];
            }
        }
    }
    // Both answers were asked for often.
    EXPECT_GT(inSets, 1000);
    EXPECT_GT(outOfSets, 1000);
}

TEST(KQCellMapMatchTest, SetsComeInTheOrderTheyAreCompleted) {
    // Scan order finds the row at (0, 0), the column at (2, 0), then the column at (4, 0).
    // The row and the first column merge and go to the back of the work list, so the
    // untouched column is completed first.
    TestBoard board = BuildBoard({
        "1 1 1 2 4",
        "2 3 1 3 4",
        "3 2 1 2 4",
        "2 3 2 3 2",
        "3 2 3 2 3",
    });
    EXPECT_EQ(
        SquaresOf(board.map->FindAllErasableObjects(false, false)),
        (std::vector<Squares>{{{4, 0}, {4, 1}, {4, 2}}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}}));
}

TEST(KQCellMapMatchTest, GenerateResultSetsMergesChainsAndKeepsCompletionOrder) {
    // The types are irrelevant in this test, as the merge looks only at which objects the sets
    // share. The pieces serve as nine distinct objects.
    TestBoard board = BuildBoard(3, {1, 2, 3, 4, 5, 6, 1, 2, 3});
    // Numbers the squares row by row, so o(5) is the object at (2, 1).
    auto o = [&board](int n) { return board.object(n % 3, n / 3); };
    // {0 1} meets {1 2} and their union then meets {2 3}; {4 5} is alone; {6} and {6 7}
    // share 6; {8} is alone.
    ERASABLE_OBJECT_SET sets = KQCellMap::GenerateResultSets(
        {{o(0), o(1)}, {o(4), o(5)}, {o(1), o(2)}, {o(6)}, {o(2), o(3)}, {o(8)}, {o(6), o(7)}});
    // Worked through as a list: {0 1} joins {1 2} and goes to the back, and {4 5} is completed.
    // {6} joins {6 7} and goes to the back, then {2 3} joins {0 1 2} and goes behind that. What is
    // left is completed in order: {8}, {6 7}, {0 1 2 3}.
    EXPECT_EQ(sets,
              (ERASABLE_OBJECT_SET{{o(4), o(5)}, {o(8)}, {o(6), o(7)}, {o(0), o(1), o(2), o(3)}}));
    EXPECT_TRUE(KQCellMap::GenerateResultSets({}).empty());
}

TEST(KQCellMapMatchTest, TriggeredBoomsAreTheOnlySet) {
    TestBoard board = BuildBoard({
        "12 1 1 1",
        "_ _ _ _",
        "12 12 19 2",
        "12f _ _ _",
    });
    // Before anything is triggered the four booms count for nothing, and the row of 1s is the one
    // set. This is the baseline that the triggers below must replace.
    EXPECT_EQ(SquaresOf(board.map->FindAllErasableObjects(false, false)),
              (std::vector<Squares>{{{1, 0}, {2, 0}, {3, 0}}}));

    for (Square square : Squares{{0, 0}, {1, 2}, {0, 3}}) {
        board.object(square.first, square.second)->GetAsBoom()->SetTriggered(true);
    }
    board.object(2, 2)->GetAsGrassMaker()->SetTriggerObj(board.object(3, 2));
    // The boom on the frozen square cannot move and stays out; booms win over grass makers.
    EXPECT_EQ(SquaresOf(board.map->FindAllErasableObjects(false, false)),
              (std::vector<Squares>{{{0, 0}, {1, 2}}}));
    EXPECT_FALSE(board.map->CheckIsStable());
}

TEST(KQCellMapMatchTest, TriggeredGrassMakersFormOneSetWithTheirTriggers) {
    TestBoard board = BuildBoard({
        "19 2 1 1 1",
        "_ _ _ _ _",
        "_ _ 19 _ _",
        "_ 2 _ _ 19",
        "_ _ _ _ 2",
    });
    // The maker at (2, 2) gets no trigger, so it has to stay out of the set even though the other
    // two go off.
    board.object(0, 0)->GetAsGrassMaker()->SetTriggerObj(board.object(1, 0));
    board.object(4, 3)->GetAsGrassMaker()->SetTriggerObj(board.object(4, 4));
    // Two makers far apart still share one set, each with its trigger. The row of 1s at the top
    // right is not reported while a triggered maker is on the board.
    EXPECT_EQ(SquaresOf(board.map->FindAllErasableObjects(true, true)),
              (std::vector<Squares>{{{0, 0}, {1, 0}, {4, 3}, {4, 4}}}));
}

TEST(KQCellMapMatchTest, CollectiblesOnCollectibleSquaresAreSetsOfTheirOwn) {
    TestBoard board = BuildBoard({
        "26c 27c 26 _",
        "1c _ _ _",
        "_ _ _ _",
        "2 2 2 _",
    });
    // Two conditions must meet. The 26 at (2, 0) is a collectible on an ordinary square and the 1
    // at (0, 1) is an ordinary piece on a collectible square, so neither is a set. Neighbouring
    // collectibles are not merged, as they share no object.
    EXPECT_EQ(SquaresOf(board.map->FindAllErasableObjects(false, false)),
              (std::vector<Squares>{{{0, 0}}, {{1, 0}}, {{0, 3}, {1, 3}, {2, 3}}}));
    // Skipping the rule removes the two single sets and leaves the line as it was.
    EXPECT_EQ(SquaresOf(board.map->FindAllErasableObjects(true, false)),
              (std::vector<Squares>{{{0, 3}, {1, 3}, {2, 3}}}));
}

TEST(KQCellMapMatchTest, GroveRuleHoldsOnlyTheFirstObjectOfALine) {
    struct Case {
        const char* name;
        std::string row;
        std::vector<Squares> excluded;
        std::vector<Squares> included;
    };
    // In the second case the line from (0, 0) takes in (1, 0) and (2, 0). The piece on the grove
    // at (1, 0) may not start the next triple, so (3, 0) is left out with the rule and joined
    // without it. Climbers and eggs can't be wrapped, which is why the rule has no effect on them.
    const std::vector<Case> cases = {
        {"a wrappable on a grove starts no line", "*1 1 1 _", {}, {{{0, 0}, {1, 0}, {2, 0}}}},
        {"a line from the left still takes it in",
         "1 *1 1 1",
         {{{0, 0}, {1, 0}, {2, 0}}},
         {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
        {"a climber cannot be wrapped",
         "*1C 1 1 _",
         {{{0, 0}, {1, 0}, {2, 0}}},
         {{{0, 0}, {1, 0}, {2, 0}}}},
        {"an egg cannot be wrapped",
         "*8 8 8 _",
         {{{0, 0}, {1, 0}, {2, 0}}},
         {{{0, 0}, {1, 0}, {2, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildBoard({c.row, "_ _ _ _", "_ _ _ _", "_ _ _ _"});
        EXPECT_EQ(SquaresOf(board.map->FindAllErasableObjects(false, true)), c.excluded);
        EXPECT_EQ(SquaresOf(board.map->FindAllErasableObjects(false, false)), c.included);
    }
}

TEST(KQCellMapMatchTest, BoardsOfSizeTwoOrLessHaveNoSets) {
    // A triggered boom and a collectible on a collectible square would be sets on a larger
    // board.
    TestBoard board = BuildBoard({"12 26c", "2 19"});
    board.object(0, 0)->GetAsBoom()->SetTriggered(true);
    // Both candidates are present, so the empty result comes from the size of the board and not
    // from a lack of anything to find.
    EXPECT_TRUE(board.map->FindAllErasableObjects(false, false).empty());
    EXPECT_TRUE(board.map->CheckIsStable());
}

TEST(KQCellMapMatchTest, CanSwitchCellAsksForTwoMovableObjects) {
    TestBoard board = BuildBoard({
        "1 2 3 _",
        "1f 7 _ .",
        "12 44 _ _",
        "_ _ _ _",
    });
    struct Case {
        KQCELLINDEX a;
        KQCELLINDEX b;
        bool result;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {1, 0}, true},
        {{0, 0}, {2, 0}, true},   // not neighbours: the controller tests that
        {{0, 2}, {0, 0}, true},   // a boom moves
        {{1, 2}, {0, 0}, false},  // an empty wrapper cannot move
        {{0, 0}, {0, 1}, false},  // frozen
        {{0, 0}, {1, 1}, false},  // a flower cannot move
        {{0, 0}, {3, 0}, false},  // empty square
        {{0, 0}, {3, 1}, false},  // no square
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y);
        EXPECT_EQ(board.map->CanSwitchCell(c.a, c.b), c.result);
        // The answer must not depend on which square is named first, so each pair is asked both
        // ways.
        EXPECT_EQ(board.map->CanSwitchCell(c.b, c.a), c.result);
    }
}

TEST(KQCellMapMatchDeathTest, CanSwitchCellOffTheGridIsFatal) {
    TestBoard board = BuildBoard(3, {1, 2, 3, 4, 5, 6, 1, 2, 3});
    // The two indexes have separate messages, so the text tells which one was off the grid. The
    // first is tested with x equal to the size and with a negative y, the second the other way
    // round.
    EXPECT_FATAL(board.map->CanSwitchCell({3, 0}, {0, 0}), "Invalid index");
    EXPECT_DEATH(board.map->CanSwitchCell({1, -1}, {0, 0}),
                 LiteralPattern("Assertion failed: index.x:1\nAssertion failed: index.y:-1\n"
                                "Assertion failed: iMapSize:3\nError: Invalid index"));
    EXPECT_DEATH(board.map->CanSwitchCell({0, 0}, {-1, 2}),
                 LiteralPattern("Assertion failed: targetIndex.x:-1\n"
                                "Assertion failed: iMapSize:3\nError: Invalid target index"));
    EXPECT_FATAL(board.map->CanSwitchCell({0, 0}, {0, 3}), "Invalid target index");
}

TEST(KQCellMapMatchTest, CenterObjectInTheMiddleOfFiveIsThreeRowMoves) {
    TestBoard board = BuildBoard({
        "_ _ _ _ _",
        "_ _ _ _ _",
        "4 4 4 4 4",
        "_ _ 3 _ _",
        "_ _ _ _ _",
    });
    // This query reports each triple through the given object separately, where the search for
    // erasable sets would return the five 4s as one set. The 3 below has no part in it.
    KQPossibleMoveList moves = board.map->CheckIsErasableByCenterObject(board.object(2, 2), false);
    ASSERT_EQ(moves.size(), 3u);
    const std::vector<Squares> lines = {
        {{0, 2}, {1, 2}, {2, 2}}, {{1, 2}, {2, 2}, {3, 2}}, {{2, 2}, {3, 2}, {4, 2}}};
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(SquaresOf(moves[i].m_kObjects), lines[i]);
        EXPECT_EQ(moves[i].m_pObject, board.object(2, 2));
        // Nothing has been moved, so the destination is the object's own square.
        EXPECT_EQ(Dest(moves[i]), (Square{2, 2}));
    }
}

TEST(KQCellMapMatchTest, CenterObjectTriplesInOrder) {
    // The object at (2, 2) is the right end of a row, then the middle and bottom of a column.
    TestBoard board = BuildBoard({
        "_ _ 5 _ _",
        "_ _ 5 _ _",
        "5 5 5 2 _",
        "_ _ 5f _ _",
        "_ _ 1 _ _",
    });
    // Rows come before columns. In the column the triple with the object in the middle comes
    // before the one that ends at it, so the list does not simply run from the top. The frozen 5
    // at (2, 3) takes part, and the 2 at (3, 2) ends the row.
    KQPossibleMoveList moves = board.map->CheckIsErasableByCenterObject(board.object(2, 2), false);
    std::vector<Squares> lines;
    for (const auto& move : moves) {
        lines.push_back(SquaresOf(move.m_kObjects));
    }
    EXPECT_EQ(lines,
              (std::vector<Squares>{
                  {{0, 2}, {1, 2}, {2, 2}}, {{2, 1}, {2, 2}, {2, 3}}, {{2, 0}, {2, 1}, {2, 2}}}));
}

TEST(KQCellMapMatchTest, CenterObjectGroveRuleTestsEveryObjectOfTheTriple) {
    TestBoard board = BuildBoard({
        "_ _ _ _",
        "1 *1 1 _",
        "_ _ _ _",
        "_ _ _ _",
    });
    // The grove lies under the middle piece, so neither end of the line stands on it. With the
    // rule on, asking from either end still gives nothing, whereas the search for sets tests the
    // first object alone.
    EXPECT_EQ(board.map->CheckIsErasableByCenterObject(board.object(0, 1), false).size(), 1u);
    EXPECT_TRUE(board.map->CheckIsErasableByCenterObject(board.object(0, 1), true).empty());
    EXPECT_TRUE(board.map->CheckIsErasableByCenterObject(board.object(2, 1), true).empty());
}

TEST(KQCellMapMatchTest, CenterObjectWithoutSquareLogsAndGivesNoMoves) {
    TestBoard board = BuildBoard(3, {1, 1, 1, 2, 2, 2, 3, 3, 3});
    // In place before the calls, so that the messages they write are caught.
    LogCapture log;
    // A newly created object has no parent cell and null has nothing to ask; both come back as an
    // empty list.
    EXPECT_TRUE(board.map->CheckIsErasableByCenterObject(KQObject::CreateObject(1), false).empty());
    EXPECT_TRUE(board.map->CheckIsErasableByCenterObject(nullptr, false).empty());
    EXPECT_TRUE(log.contains("CheckIsErasableByCenterObject", 2));
    EXPECT_TRUE(log.contains("Only work for objects on cellmap", 2));
}

TEST(KQCellMapMatchTest, PossibleMovesOfSwapsIntoALine) {
    // The 1 at (3, 0) moving left completes a row of three; the 1 at (2, 1) moving up
    // completes a row of four, which is two moves (one per line of three).
    TestBoard board = BuildBoard({
        "1 1 2 1",
        "_ _ 1 _",
        "_ _ _ _",
        "_ _ _ _",
    });
    // The search tries its swaps on the real board, so the objects are remembered in order to
    // prove afterwards that each stands where it did.
    std::vector<std::shared_ptr<KQObject>> before;
    for (int n = 0; n < 16; ++n) {
        before.push_back(board.object(n % 4, n / 4));
    }
    KQPossibleMoveList moves = board.map->FindAllPossibleMove(false);

    // (mover's square, destination, the objects' squares)
    using Summary = std::tuple<Square, Square, Squares>;
    // The summaries are sorted so that this check is about which moves exist, not about the order
    // in which the search lists them.
    std::vector<Summary> summaries;
    for (const auto& move : moves) {
        Squares objects = SquaresOf(move.m_kObjects);
        // Sorted by the squares the pieces stand on now, before the swap. The mover therefore
        // appears at its old square: (3, 0) in the move that fills (2, 0).
        std::sort(objects.begin(), objects.end());
        summaries.emplace_back(SquaresOf({move.m_pObject})[0], Dest(move), objects);
    }
    std::sort(summaries.begin(), summaries.end());
    EXPECT_EQ(summaries, (std::vector<Summary>{
                             {{2, 1}, {2, 0}, {{0, 0}, {1, 0}, {2, 1}}},
                             {{2, 1}, {2, 0}, {{1, 0}, {2, 1}, {3, 0}}},
                             {{3, 0}, {2, 0}, {{0, 0}, {1, 0}, {3, 0}}},
                         }));
    auto o = [&board](int x, int y) { return board.object(x, y); };
    // Listed in the order the objects line up, as CheckIsErasableByCenterObject gives them.
    for (const auto& move : moves) {
        if (move.m_pObject == o(3, 0)) {
            EXPECT_EQ(move.m_kObjects,
                      (std::vector<std::shared_ptr<KQObject>>{o(0, 0), o(1, 0), o(3, 0)}));
        }
    }

    // The trial swaps are undone, square references included.
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(board.object(n % 4, n / 4), before[n]);
        if (before[n]) {
            // A swap undone in the cells but not in the objects would pass the line above and
            // leave a piece pointing to the wrong square.
            EXPECT_EQ(before[n]->GetParentCell(), board.cell(n % 4, n / 4));
        }
    }
}

TEST(KQCellMapMatchTest, PossibleMovesNeedAMovableLinkingObjectAndAMovableNeighbour) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"the mover is frozen", {"1 1 2 1f", "_ _ _ _", "_ _ _ _", "_ _ _ _"}},
        {"the neighbour is frozen", {"1 1 2f 1", "_ _ _ _", "_ _ _ _", "_ _ _ _"}},
        {"the neighbour cannot move", {"1 1 7 1", "_ _ _ _", "_ _ _ _", "_ _ _ _"}},
        {"the neighbour square is empty", {"1 1 _ 1", "_ _ _ _", "_ _ _ _", "_ _ _ _"}},
    };
    // Each board is one swap short of a row of three, with a single obstacle in the way, so an
    // empty result can be put down to that obstacle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(BuildBoard(c.rows).map->FindAllPossibleMove(false).empty());
    }
    // A frozen piece still completes a line that a swap makes.
    EXPECT_EQ(BuildBoard({"1f 1 2 1", "_ _ _ _", "_ _ _ _", "_ _ _ _"})
                  .map->FindAllPossibleMove(false)
                  .size(),
              1u);
}

TEST(KQCellMapMatchTest, GrassMakerMoveSortsFirst) {
    TestBoard board = BuildBoard({
        "1 1 2 1",
        "_ _ _ _",
        "2 19 _ 2a",
        "_ _ _ 19",
    });
    KQPossibleMoveList moves = board.map->FindAllPossibleMove(false);
    // The second maker, at (3, 3), has angry water above it and yields no move, which leaves the
    // maker at (1, 2) and the row of 1s.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].m_pObject, board.object(1, 2));
    EXPECT_EQ(Dest(moves[0]), (Square{0, 2}));
    EXPECT_EQ(moves[0].m_kObjects,
              (std::vector<std::shared_ptr<KQObject>>{board.object(1, 2), board.object(0, 2)}));
    // The maker's move has two objects and the row has three. Moves with fewer objects sort first,
    // which puts the maker ahead although the scan meets the row earlier.
    EXPECT_EQ(moves[1].m_kObjects.size(), 3u);
}

TEST(KQCellMapMatchTest, SwapsOfTheSameObjectsAreOneMove) {
    // Every swap inside a line of three lines up the same three objects; the last swap tried
    // (the right piece moving left) is the one kept.
    TestBoard board = BuildBoard({
        "3 3 3 _",
        "_ _ _ _",
        "_ _ _ _",
        "_ _ _ _",
    });
    // Swapping (0, 0) with (1, 0), or (1, 0) with (2, 0), gives the same row of 3s. Moves count as
    // the same when their objects are the same, whichever piece moves, so the four tries end as
    // one entry.
    KQPossibleMoveList moves = board.map->FindAllPossibleMove(false);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].m_pObject, board.object(2, 0));
    EXPECT_EQ(Dest(moves[0]), (Square{1, 0}));
    KQObjectSet objects(moves[0].m_kObjects.begin(), moves[0].m_kObjects.end());
    EXPECT_EQ(objects, (KQObjectSet{board.object(0, 0), board.object(1, 0), board.object(2, 0)}));
}

TEST(KQCellMapMatchTest, DistinctMovesWithEqualHashesAreBothKept) {
    // Ids n, n + 1 and n + 2, n + 3 with n a multiple of 4 both exclusive-or to 1.
    while (KQObject::GenerateNewID() % 4 != 3) {
    }
    std::vector<std::shared_ptr<KQObject>> objects;
    for (KQOBJECT_TYPE type : {19, 2, 19, 2}) {
        // The four objects must be created in one go, straight after the loop: any other object
        // made in between would take an id and break the pairs.
        objects.push_back(KQObject::CreateObject(type));
    }
    // An empty board, filled by hand below so that the objects with the chosen ids stand in pairs,
    // one in the top row and one in the bottom row.
    TestBoard board = BuildBoard(4, std::vector<int>(16, -1));
    board.cell(0, 0)->SetCellObject(objects[0]);
    board.cell(1, 0)->SetCellObject(objects[1]);
    board.cell(0, 3)->SetCellObject(objects[2]);
    board.cell(1, 3)->SetCellObject(objects[3]);

    KQPossibleMoveList moves = board.map->FindAllPossibleMove(false);
    // Size and hash are equal for the two moves, so a search that told moves apart by hash alone
    // would drop one of them.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].GetHash(), 1);
    EXPECT_EQ(moves[1].GetHash(), 1);
    EXPECT_EQ(moves[0].m_pObject, objects[0]);
    EXPECT_EQ(moves[1].m_pObject, objects[2]);
}

TEST(KQCellMapMatchTest, PossibleMovesHonourTheGroveRule) {
    TestBoard board = BuildBoard({
        "1 *1 2 1",
        "_ _ _ _",
        "_ _ _ _",
        "_ _ _ _",
    });
    // The 1 at (3, 0) moves left and completes a row whose middle piece stands on the grove. With
    // the rule on, that piece spoils the move even though it is neither the mover nor the first
    // object.
    EXPECT_EQ(board.map->FindAllPossibleMove(false).size(), 1u);
    EXPECT_TRUE(board.map->FindAllPossibleMove(true).empty());
}

TEST(KQCellMapMatchTest, TheShortcutQueriesAnswerAsTheFullSearches) {
    const std::vector<std::vector<std::string>> boards = {
        {"1 2 3", "4 5 6", "2 3 4"},    // no set, no move
        {"1 1 1", "4 5 6", "2 3 4"},    // a row
        {"1 4 5", "1 2 3", "1 6 4"},    // a column
        {"1 1 2", "4 5 1", "2 3 4"},    // a move only
        {"19 2 3", "4 5 6", "1 4 3"},   // grass maker and calm water
        {"19 2a 3", "4 5 6", "1 4 3"},  // angry water: no move
        {"*1 1 1", "4 5 6", "2 3 4"},   // the first object on a grove
        {"1 1 *1", "4 5 6", "2 3 1"},   // grove after the first
        {"1 1f 1", "4 5 6", "2 3 4"},   // a frozen member still lines up
        {"26c 2 3", "4 5 6", "2 3 4"},  // a collectible on a collectible square
        {"26 2 3", "4 5 6", "2 3 4"},   // a collectible elsewhere
        {"1 2", "1 2"},                 // too small
    };
    for (const std::vector<std::string>& rows : boards) {
        SCOPED_TRACE(rows[0]);
        TestBoard board = BuildBoard(rows);
        // The queries that can stop at a first hit are held to the answer of the full search on
        // the same board, so no expected value is written down and a mistake in both would not
        // show here.
        EXPECT_EQ(board.map->CheckIsStable(),
                  board.map->FindAllErasableObjects(false, false).empty());
        // The grove boards can answer differently under the two settings, so the shortcut must
        // pass the flag on just as the search does.
        for (bool excludeGrove : {false, true}) {
            EXPECT_EQ(board.map->HasPossibleMove(excludeGrove),
                      !board.map->FindAllPossibleMove(excludeGrove).empty());
        }
    }
    TestBoard boom = BuildBoard({"12 2 3", "4 5 6", "2 3 4"});
    // This board has no line at all, so the trigger alone makes it unstable.
    boom.object(0, 0)->GetAsBoom()->SetTriggered(true);
    EXPECT_FALSE(boom.map->CheckIsStable());
}

TEST(KQCellMapMatchTest, ScansFollowEveryChangeOfTheBoard) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::function<void(const TestBoard&)> change;
        bool stable;
    };
    const std::vector<Case> cases = {
        {"an object placed",
         {"1 1 _", "4 5 6", "2 3 4"},
         [](const TestBoard& b) { b.cell(2, 0)->SetCellObject(KQObject::CreateObject(1)); },
         false},
        {"an object erased",
         {"1 1 1", "4 5 6", "2 3 4"},
         [](const TestBoard& b) { b.cell(1, 0)->EraseObjectInThisCell(); },
         true},
        {"a square taken off the board",
         {"1 1 1", "4 5 6", "2 3 4"},
         [](const TestBoard& b) { b.cell(2, 0)->SetCellType(0); },
         true},
        {"a swap",
         {"1 1 4", "4 5 1", "2 3 4"},
         [](const TestBoard& b) { b.cell(2, 0)->SwitchObjectWith(b.cell(2, 1)); },
         false},
        {"a type changed in place",
         {"1 1 2", "4 5 6", "2 3 4"},
         [](const TestBoard& b) { b.object(2, 0)->Parse(JsonOf(R"({"m_iType": 1})")); },
         false},
        {"a square made collectible",
         {"26 2 3", "4 5 6", "2 3 4"},
         [](const TestBoard& b) { b.cell(0, 0)->SetCollectible(true); },
         false},
        {"a square read as not collectible",
         {"26c 2 3", "4 5 6", "2 3 4"},
         [](const TestBoard& b) { b.cell(0, 0)->Parse(JsonOf(R"({"m_bIsCollectible": false})")); },
         true},
        {"a boom triggered",
         {"12 2 3", "4 5 6", "2 3 4"},
         [](const TestBoard& b) { b.object(0, 0)->GetAsBoom()->SetTriggered(true); },
         false},
        {"a boom read as triggered",
         {"12 2 3", "4 5 6", "2 3 4"},
         [](const TestBoard& b) { b.object(0, 0)->Parse(JsonOf(R"({"m_bTriggered": true})")); },
         false},
        {"a triggered boom placed",
         {"_ 2 3", "4 5 6", "2 3 4"},
         [](const TestBoard& b) {
             // The boom is triggered before it belongs to any board. The board can't have seen
             // that change and has to notice the state when the object is placed.
             std::shared_ptr<KQObject> boom = KQObject::CreateObject(KQOBJECT_TYPE_BOOM);
             boom->GetAsBoom()->SetTriggered(true);
             b.cell(0, 0)->SetCellObject(boom);
         },
         false},
        {"a triggered boom thawed",
         {"12f 2 3", "4 5 6", "2 3 4"},
         [](const TestBoard& b) {
             // Frozen, it cannot go off: the board stays stable until the square thaws.
             b.object(0, 0)->GetAsBoom()->SetTriggered(true);
             // A failed ASSERT returns from this lambda only, so the checks after the change would
             // still run.
             ASSERT_TRUE(b.map->CheckIsStable());
             b.cell(0, 0)->SetFrozen(false);
         },
         false},
        {"a grass maker given its trigger",
         {"19 2 3", "4 5 6", "2 3 4"},
         [](const TestBoard& b) {
             b.object(0, 0)->GetAsGrassMaker()->SetTriggerObj(b.object(1, 0));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildBoard(c.rows);
        // Asking before the change matters: it shows that the board gave the opposite answer, so a
        // result remembered from this call would be wrong afterwards.
        EXPECT_NE(board.map->CheckIsStable(), c.stable);
        c.change(board);
        EXPECT_EQ(board.map->CheckIsStable(), c.stable);
        // The full search must have followed the change too, not just the quick query.
        EXPECT_EQ(board.map->FindAllErasableObjects(false, false).empty(), c.stable);
        // The copy is made after the change and has to reach the same answer from the state it was
        // given.
        EXPECT_EQ(board.map->Clone()->CheckIsStable(), c.stable);
    }
}

TEST(KQCellMapMatchTest, AClonedGrassMakerIsTriggeredByTheClonesPieceOnTheTriggersSquare) {
    TestBoard board = BuildBoard({"19 2 3", "4 5 6", "2 3 4"});
    board.object(0, 0)->GetAsGrassMaker()->SetTriggerObj(board.object(1, 0));
    std::shared_ptr<KQCellMap> clone = board.map->Clone();
    // The trigger is a reference to another object. Copied as it stands it would still name the
    // original board's piece, so the copy has to name its own piece at (1, 0).
    EXPECT_EQ(clone->GetObjectPtr(0, 0)->GetAsGrassMaker()->GetTriggerObj(),
              clone->GetObjectPtr(1, 0));
    EXPECT_EQ(SquaresOf(clone->FindAllErasableObjects(false, false)),
              (std::vector<Squares>{{{0, 0}, {1, 0}}}));
    // The clone's trigger is its own: clearing the original's leaves it.
    board.object(0, 0)->GetAsGrassMaker()->SetTriggerObj(nullptr);
    // With its trigger gone the original has neither line nor triggered object, while the copy
    // keeps the set of two.
    EXPECT_TRUE(board.map->CheckIsStable());
    EXPECT_FALSE(clone->CheckIsStable());
}

TEST(KQCellMapMatchTest, CellsOutliveTheirBoard) {
    // The board is a temporary that ends with this statement, and only the cell is held. The calls
    // that follow would normally concern the board as well, so they must cope with its absence.
    std::shared_ptr<KQCell> kept = BuildBoard({"1 1 1", "4 5 6", "2 3 4"}).cell(0, 0);
    kept->SetCellObject(KQObject::CreateObject(2));
    kept->SetCollectible(true);
    EXPECT_EQ(kept->GetCellObject()->GetType(), 2);
}

// The pieces of a move, by runtime id.
std::vector<int32_t> IdsOfMove(const KQOBJECT_POSSIBLEMOVE& move) {
    std::vector<int32_t> ids;
    for (const std::shared_ptr<KQObject>& object : move.m_kObjects) {
        ids.push_back(object->GetRuntimeID());
    }
    // Sorting makes the ids a key for the group of pieces: the same three pieces give the same
    // list whatever order the move holds them in.
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(KQCellMapMatchTest, FindAllPossibleMoveFindsTheLinesOfEverySwapOnRandomBoards) {
    // A fixed seed gives the same 200 boards on each run, so a failure can be repeated.
    KQRandomSeed(11);
    for (int i = 0; i < 200; ++i) {
        std::vector<int> types(25);
        for (int& type : types) {
            type = static_cast<int>(KQRandomNext() % 7);
        }
        TestBoard board = BuildBoard(5, types);
        // Every swap made and undone, the lines through the moved piece collected: their
        // pieces, and each move whole (pieces, destination, moving piece).
        std::set<std::vector<int32_t>> swapped;
        // Two collections are needed because the search keeps one move for each group of pieces.
        // Its groups must match the first exactly, while each of its moves just has to be one of
        // those in the second.
        std::set<std::tuple<std::vector<int32_t>, Square, int32_t>> swappedMoves;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                for (const Square& step : Squares{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
                    const std::shared_ptr<KQCell> from = board.cell(x, y);
                    const std::shared_ptr<KQCell> to = board.cell(x + step.first, y + step.second);
                    const std::shared_ptr<KQObject> piece = from->GetCellObject();
                    // The order of the tests matters. A step over the edge gives no cell, which
                    // must be ruled out before the swap is tried, and a refused swap has changed
                    // nothing that would need undoing.
                    if (!to || !piece || !from->SwitchObjectWith(to)) {
                        continue;
                    }
                    for (const KQOBJECT_POSSIBLEMOVE& move :
                         board.map->CheckIsErasableByCenterObject(piece, false)) {
                        swapped.insert(IdsOfMove(move));
                        swappedMoves.emplace(IdsOfMove(move), Dest(move),
                                             move.m_pObject->GetRuntimeID());
                    }
                    // Undone before the next step is tried, so that each trial starts from the
                    // same board.
                    from->SwitchObjectWith(to);
                }
            }
        }
        // Taken after the trial swaps are undone, and compared again once the search has run its
        // own.
        const std::string before = board.map->Dump();
        const KQPossibleMoveList moves = board.map->FindAllPossibleMove(false);
        // Fewest pieces first, then ascending hash.
        ASSERT_TRUE(
            std::is_sorted(moves.begin(), moves.end(),
                           [](const KQOBJECT_POSSIBLEMOVE& a, const KQOBJECT_POSSIBLEMOVE& b) {
                               // The pair compares the number of pieces first and looks at the
                               // hash only when that is equal, so three pieces come before four
                               // whatever their hashes.
                               return std::make_pair(a.m_kObjects.size(), a.GetHash()) <
                                      std::make_pair(b.m_kObjects.size(), b.GetHash());
                           }))
            << before;
        std::set<std::vector<int32_t>> found;
        for (const KQOBJECT_POSSIBLEMOVE& move : moves) {
            found.insert(IdsOfMove(move));
            ASSERT_EQ(
                swappedMoves.count({IdsOfMove(move), Dest(move), move.m_pObject->GetRuntimeID()}),
                1u)
                << before;
            // The moving piece is still on its own square, not on its destination.
            ASSERT_NE(SquaresOf({move.m_pObject}).front(), Dest(move)) << before;
        }
        // Equality works in both directions: a line missed by the search and a line that no swap
        // makes would each fail here.
        ASSERT_EQ(found, swapped) << before;
        // The search has to leave the board exactly as it found it.
        ASSERT_EQ(board.map->Dump(), before);
    }
}

TEST(KQCellMapMatchTest, HasPossibleMoveAgreesWithTheFullSearchOnRandomBoards) {
    // Six colours and some empty squares make boards with and without moves.
    KQRandomSeed(7);
    int withMove = 0;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> types(25);
        for (int& type : types) {
            type = static_cast<int>(KQRandomNext() % 7);
        }
        TestBoard board = BuildBoard(5, types);
        const bool found = !board.map->FindAllPossibleMove(false).empty();
        // The full search has already run on this board, so this also shows that it left nothing
        // behind that misleads the quick query. The board is printed on failure, as the seed alone
        // doesn't show which one it was.
        ASSERT_EQ(board.map->HasPossibleMove(false), found) << board.map->Dump();
        withMove += found;
    }
    // Both answers occur.
    EXPECT_GT(withMove, 0);
    // If all 300 boards had a move, a query that said yes every time would pass the loop; the
    // check above rules out the opposite.
    EXPECT_LT(withMove, 300);
}
