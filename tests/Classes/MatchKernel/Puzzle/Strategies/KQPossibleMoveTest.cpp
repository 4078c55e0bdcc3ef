/*
 * Checks the plain value behaviour of a possible move: what it stores, how it copies, how it is
 * ordered and how it is hashed. The tests share no state; each builds fresh pieces and compares
 * moves made from them, with no board involved.
 */
#include "Classes/MatchKernel/Puzzle/Strategies/KQPossibleMove.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

namespace {

std::vector<std::shared_ptr<KQObject>> Pieces(int count) {
    std::vector<std::shared_ptr<KQObject>> pieces;
    for (int i = 0; i < count; ++i) {
        // Types run from 1 to 6 and then start again, so a seventh piece would be of type 1.
        pieces.push_back(KQObject::CreateObject(1 + i % 6));
    }
    return pieces;
}

}  // namespace

TEST(KQPossibleMoveTest, HoldsWhatItIsBuiltFromAndCopiesAll) {
    std::vector<std::shared_ptr<KQObject>> pieces = Pieces(3);
    KQOBJECT_POSSIBLEMOVE move(pieces, KQCELLINDEX(4, 5), pieces[1]);
    EXPECT_EQ(move.m_pObject, pieces[1]);
    EXPECT_EQ(move.m_kDestIndex, KQCELLINDEX(4, 5));
    EXPECT_EQ(move.m_kObjects, pieces);

    KQOBJECT_POSSIBLEMOVE copy(move);
    KQOBJECT_POSSIBLEMOVE assigned;
    // A default move has no moving object, which marks it as empty until it is assigned.
    EXPECT_EQ(assigned.m_pObject, nullptr);
    assigned = move;
    for (const KQOBJECT_POSSIBLEMOVE* other : {&copy, &assigned}) {
        EXPECT_EQ(other->m_pObject, move.m_pObject);
        EXPECT_EQ(other->m_kDestIndex, move.m_kDestIndex);
        EXPECT_EQ(other->m_kObjects, move.m_kObjects);
    }
}

TEST(KQPossibleMoveTest, OrdersByTheNumberOfObjectsOnly) {
    std::vector<std::shared_ptr<KQObject>> pieces = Pieces(5);
    // The smaller move gets the larger destination, so an ordering that looked at squares first
    // would fail here.
    KQOBJECT_POSSIBLEMOVE two({pieces[0], pieces[1]}, KQCELLINDEX(7, 7), pieces[0]);
    KQOBJECT_POSSIBLEMOVE three({pieces[2], pieces[3], pieces[4]}, KQCELLINDEX(0, 0), pieces[2]);
    KQOBJECT_POSSIBLEMOVE otherThree({pieces[0], pieces[1], pieces[2]}, KQCELLINDEX(1, 0),
                                     pieces[1]);
    EXPECT_TRUE(two < three);
    EXPECT_FALSE(three < two);
    // Moves of equal size are equivalent even with other objects and squares, so an ordered set
    // using this operator would keep just one of them.
    EXPECT_FALSE(three < otherThree);
    EXPECT_FALSE(otherThree < three);
}

TEST(KQPossibleMoveTest, HashIsTheExclusiveOrOfTheObjectsIds) {
    std::vector<std::shared_ptr<KQObject>> pieces = Pieces(3);
    KQOBJECT_POSSIBLEMOVE move(pieces, KQCELLINDEX(0, 0), pieces[0]);
    EXPECT_EQ(move.GetHash(),
              pieces[0]->GetRuntimeID() ^ pieces[1]->GetRuntimeID() ^ pieces[2]->GetRuntimeID());
    // The moving object counts only through the list.
    KQOBJECT_POSSIBLEMOVE reordered({pieces[2], pieces[0], pieces[1]}, KQCELLINDEX(3, 3),
                                    KQObject::CreateObject(2));
    EXPECT_EQ(reordered.GetHash(), move.GetHash());
    // With no objects there is nothing to combine, so the hash is 0.
    EXPECT_EQ(KQOBJECT_POSSIBLEMOVE().GetHash(), 0);
}
