// FindAllErasableObjects against a plain search of the cells on random boards, with both
// rules: every set, its objects and the order of the sets.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "support/Data/BoardBuilder.h"

using testing_support::BuildBoard;
using testing_support::RandomRows;
using testing_support::TestBoard;

namespace {

// Three normal types, so that lines are common; collectibles on collectible squares and
// elsewhere; groves; pieces that cannot link; empty and missing squares.
const std::vector<std::string> kTokens = {"1", "2",  "3",  "1", "2",   "3",  "1", "2",
                                          "3", "1c", "*1", "9", "26c", "26", "_", "."};

// The candidates read straight off the cells, merged as the search merges them.
ERASABLE_OBJECT_SET PlainSearch(const KQCellMap& map, bool skipCollectRule,
                                bool excludeGroveWrappables) {
    // The tokens contain neither booms (12) nor grass makers (19), so this search can leave out
    // triggered ones, which would otherwise take the place of the lines.
    const int size = map.GetMapSize();
    // The look-ahead below reaches two squares past the current one and so runs over the right and
    // bottom edges. A missing cell and an empty one both read as -1, which ends the line there.
    const auto typeAt = [&](int x, int y) {
        const std::shared_ptr<KQCell>& cell = map.GetCell(x, y);
        return cell && cell->GetCellObject() ? cell->GetCellObject()->GetType() : -1;
    };
    ERASABLE_OBJECT_SET candidates;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::shared_ptr<KQCell>& cell = map.GetCell(x, y);
            const std::shared_ptr<KQObject>& object = cell->GetCellObject();
            if (!object) {
                continue;
            }
            if (!skipCollectRule && cell->IsCollectible() && object->IsCollectibleObject()) {
                candidates.push_back({object});
                // A collectible on its own square is a finished set, so it must not go on to start
                // a line as well.
                continue;
            }
            // The grove rule is applied to the first object of a line only. The two objects after
            // it are compared by type alone, so a piece on a grove can still be taken in from the
            // left or from above.
            if (!object->CanLinkToErase() || (excludeGroveWrappables && object->CanBeWrapped() &&
                                              cell->GetCellType() == KQCELL_TYPE_GROVE)) {
                continue;
            }
            KQObjectSet line;
            // Looking right and down is enough, because a line of three is met at its left or top
            // end. A row of four gives two overlapping triples, from x = 0 and x = 1, which the
            // merge joins.
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (typeAt(x + dx, y + dy) == object->GetType() &&
                    typeAt(x + 2 * dx, y + 2 * dy) == object->GetType()) {
                    line.insert({object, map.GetCell(x + dx, y + dy)->GetCellObject(),
                                 map.GetCell(x + 2 * dx, y + 2 * dy)->GetCellObject()});
                }
            }
            if (!line.empty()) {
                // A row and a column that start at the same object go in as one candidate. Keeping
                // them apart could change the order in which the merged sets are completed.
                candidates.push_back(line);
            }
        }
    }
    // The merge is shared with the search under test, so this comparison covers the candidates and
    // their order; the merging itself is outside what it can prove.
    return KQCellMap::GenerateResultSets(candidates);
}

// Runtime ids replace the pointers so that a failed comparison prints readable numbers. Neither
// the sets nor their members are sorted, which makes the order of the sets part of the check.
std::vector<std::vector<int32_t>> IdsOf(const ERASABLE_OBJECT_SET& sets) {
    std::vector<std::vector<int32_t>> ids;
    for (const KQObjectSet& set : sets) {
        ids.emplace_back();
        for (const std::shared_ptr<KQObject>& object : set) {
            ids.back().push_back(object->GetRuntimeID());
        }
    }
    return ids;
}

}  // namespace

TEST(KQCellMapErasableSetTest, FindsThePlainSearchSetsOnRandomBoards) {
    std::mt19937 random(45);
    int withSets = 0;
    for (int i = 0; i < 400; ++i) {
        // Sizes run from 3 to 9 as i % 7 goes from 0 to 6. Smaller boards are left out because the
        // board reports no sets for them, while the plain search would still report collectibles.
        TestBoard board = BuildBoard(RandomRows(random, 3 + i % 7, kTokens));
        ASSERT_TRUE(board.map);
        for (bool skipCollectRule : {false, true}) {
            for (bool excludeGrove : {false, true}) {
                const auto expected = IdsOf(PlainSearch(*board.map, skipCollectRule, excludeGrove));
                ASSERT_EQ(IdsOf(board.map->FindAllErasableObjects(skipCollectRule, excludeGrove)),
                          expected)
                    << board.map->Dump() << skipCollectRule << excludeGrove;
                withSets += !expected.empty();
            }
        }
    }
    // 400 boards with four rule combinations make 1600 comparisons. More than a quarter must have
    // sets, or the agreement could rest largely on empty results.
    EXPECT_GT(withSets, 400);
}
