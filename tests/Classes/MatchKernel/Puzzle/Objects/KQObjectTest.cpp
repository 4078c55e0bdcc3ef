/*
 * Pins down what KQObject derives from a type number and how single objects behave. Most per-type
 * queries look up a row of s_METADATA and give a neutral answer when there is none, whereas the
 * factory answers with an object, with null or by throwing. The remaining tests cover the shared
 * id counter, the stored flags and the walk to neighbours, which needs a board because an object
 * finds them through its cell.
 */
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

// Every type that makes an object.
std::vector<KQOBJECT_TYPE> ObjectTypes() {
    std::vector<KQOBJECT_TYPE> types;
    // Type 20 is included although it has no row in the table: the factory makes an object for it
    // all the same.
    for (KQOBJECT_TYPE type = 1; type <= 36; ++type) {
        types.push_back(type);
    }
    types.push_back(44);
    return types;
}

}  // namespace

TEST(KQObjectTest, TheTableHasOneRowPerTypeWithMoleBeforeHole) {
    EXPECT_EQ(std::size(KQObject::s_METADATA), 38u);
    int mole = -1;
    int hole = -1;
    for (size_t i = 0; i < std::size(KQObject::s_METADATA); ++i) {
        const KQOBJECT_METADATA& row = KQObject::s_METADATA[i];
        // Comparing addresses also proves that types are unique, since two rows of one type could
        // not both be the one returned.
        EXPECT_EQ(KQObject::GetMetaDataByType(row.type), &row) << row.type;
        mole = row.type == 24 ? static_cast<int>(i) : mole;
        hole = row.type == 23 ? static_cast<int>(i) : hole;
    }
    EXPECT_LT(mole, hole);
    EXPECT_STREQ(KQObject::GetMetaDataByType(36)->name, "Electrode");
    EXPECT_EQ(KQObject::GetStateNumByType(36), 5);
    EXPECT_EQ(KQObject::GetTypeName(4), "StrawBerry");
}

TEST(KQObjectTest, TypesWithoutARowAnswerNo) {
    for (KQOBJECT_TYPE type : {20, 37, 45, -2, INT_MIN, INT_MAX}) {
        EXPECT_EQ(KQObject::GetMetaDataByType(type), nullptr) << type;
        EXPECT_EQ(KQObject::GetStateNumByType(type), 0) << type;
        EXPECT_EQ(KQObject::GetTypeName(type), "") << type;
        EXPECT_FALSE(KQObject::GetCanAngryByType(type)) << type;
        EXPECT_FALSE(KQObject::CanMove(type)) << type;
    }
    // An object without a row must still answer its instance queries, so each of them has to cope
    // with a missing row.
    std::shared_ptr<KQObject> soil = KQObject::CreateObject(20);
    ASSERT_NE(soil, nullptr);
    EXPECT_FALSE(soil->CanLinkToErase());
    EXPECT_FALSE(soil->CanMove());
    EXPECT_FALSE(soil->CanBeErasedByItem(0));
}

TEST(KQObjectTest, PerTypeQueriesReadTheRow) {
    EXPECT_TRUE(KQObject::GetCanAngryByType(3));
    EXPECT_FALSE(KQObject::GetCanAngryByType(7));
    EXPECT_TRUE(KQObject::CanMove(44));
    EXPECT_FALSE(KQObject::CanMove(36));
    EXPECT_EQ(KQObject::GetMergeType(8), std::make_pair(true, 9));
    EXPECT_EQ(KQObject::GetMergeType(16), std::make_pair(true, 17));
    EXPECT_FALSE(KQObject::GetMergeType(17).first);
}

TEST(KQObjectDeathTest, MergeTypeOfATypeWithoutARowIsFatal) {
    // The merge query is the exception among the per-type queries: a missing row stops the program
    // instead of giving a neutral answer.
    EXPECT_FATAL(KQObject::GetMergeType(20), "Invalid type");
}

TEST(KQObjectTest, MergeChainsLeadForwardOnly) {
    struct Case {
        KQOBJECT_TYPE from;
        KQOBJECT_TYPE to;
        bool reached;
    };
    // Steps are followed repeatedly, so 8 reaches 10 by way of 9, but never backwards or into
    // another chain. A type reaches itself in zero steps, even 37, which has no row, and asking
    // about 37 and another type gives false without the fatal error of GetMergeType.
    for (const Case& c : {Case{8, 10, true}, Case{8, 9, true}, Case{10, 8, false}, Case{5, 5, true},
                          Case{14, 17, true}, Case{15, 14, false}, Case{8, 17, false},
                          Case{37, 37, true}, Case{37, 1, false}}) {
        EXPECT_EQ(KQObject::CanMergeToType(c.from, c.to), c.reached) << c.from << " " << c.to;
    }
}

TEST(KQObjectTest, FactoryMakesTheKindOfEachType) {
    for (KQOBJECT_TYPE type : ObjectTypes()) {
        std::shared_ptr<KQObject> object = KQObject::CreateObject(type);
        ASSERT_NE(object, nullptr) << type;
        EXPECT_EQ(object->GetType(), type);
        bool normal = type <= 6;
        EXPECT_EQ(object->IsNormal(), normal) << type;
        EXPECT_EQ(object->GetAsNormal() != nullptr, normal) << type;
        EXPECT_EQ(object->GetAsSpecial() != nullptr, !normal) << type;
        EXPECT_EQ(object->GetAsBoom() != nullptr, type == 12) << type;
        EXPECT_EQ(object->GetAsWolf() != nullptr, type == 18) << type;
        EXPECT_EQ(object->GetAsOffboardObject() != nullptr, type == 18) << type;
        EXPECT_EQ(object->GetAsGrassMaker() != nullptr, type == 19) << type;
        EXPECT_EQ(object->GetAsPolarBear() != nullptr, type == 28) << type;
        EXPECT_EQ(object->GetAsElectrode() != nullptr, type == 36) << type;
        EXPECT_EQ(object->IsElectrodeObject(), type == 36) << type;
        EXPECT_EQ(object->GetAsStashEffectObject() != nullptr, type == 35) << type;
        EXPECT_EQ(object->IsStashEffectObject(), type == 35) << type;
        EXPECT_EQ(object->GetAsWrapperObject() != nullptr, type == 44) << type;
        EXPECT_EQ(object->IsWrapperObject(), type == 44) << type;
        EXPECT_EQ(object->IsCollectibleObject(), type == 26 || type == 27) << type;
        EXPECT_EQ(object->IsSquirtGunObject(), type >= 30 && type <= 34) << type;
        EXPECT_EQ(object->IsIcebergObject(), type == 29) << type;
        EXPECT_EQ(object->IsEraseImmediately(), type == 10 || type == 17 || type == 25) << type;
        EXPECT_FALSE(object->IsClimberObject()) << type;
        EXPECT_EQ(object->GetAsSpecial(), object->GetAsSpecial()) << "the object itself";
    }
}

TEST(KQObjectTest, FactoryGivesNothingForPlaceholdersAndPowersOfTwo) {
    // INT_MIN belongs with the powers of two because, as a 32-bit pattern, it has exactly one bit
    // set.
    for (KQOBJECT_TYPE type : {0, -1, 64, 128, INT_MIN}) {
        EXPECT_EQ(KQObject::CreateObject(type), nullptr) << type;
    }
}

TEST(KQObjectTest, FactoryRejectsOtherTypesInTheThrowingForm) {
    for (KQOBJECT_TYPE type : {37, 45, -2, 100}) {
        EXPECT_RUNTIME_ERROR(KQObject::CreateObject(type), "Invalid KQObject Type Used!");
    }
}

TEST(KQObjectTest, CreatableTypesAreExactlyThoseTheFactoryTakes) {
    std::vector<KQOBJECT_TYPE> types = {INT_MIN, INT_MAX, 256, 1 << 30};
    for (KQOBJECT_TYPE type = -3; type <= 100; ++type) {
        types.push_back(type);
    }
    for (KQOBJECT_TYPE type : types) {
        // Three outcomes are told apart: a creatable type with a class gives an object, a
        // creatable one without a class gives null, and any other type throws. A caller can thus
        // check a number first and avoid the exception.
        if (KQObject::IsCreatableType(type)) {
            EXPECT_EQ(KQObject::CreateObject(type) != nullptr, KQObject::HasObjectClass(type))
                << type;
        } else {
            EXPECT_FALSE(KQObject::HasObjectClass(type)) << type;
            EXPECT_THROW(KQObject::CreateObject(type), std::runtime_error) << type;
        }
    }
    // The loop shows only that the functions agree with each other, so these lines fix the actual
    // answer for a few types.
    EXPECT_TRUE(KQObject::IsCreatableType(0));
    EXPECT_TRUE(KQObject::IsCreatableType(-1));
    EXPECT_FALSE(KQObject::IsCreatableType(37));
}

TEST(KQObjectTest, EveryObjectTakesTheNextRuntimeId) {
    std::shared_ptr<KQObject> first = KQObject::CreateObject(1);
    std::shared_ptr<KQObject> second = KQObject::CreateObject(7);
    EXPECT_EQ(second->GetRuntimeID(), first->GetRuntimeID() + 1);
    std::shared_ptr<KQObject> clone = second->Clone({});
    // Clones and bare GenerateNewID calls draw from the same counter as the factory: from a first
    // id n, the later ones are n + 1, n + 2, n + 3 and n + 4. Creating another object in between
    // would break these checks.
    EXPECT_EQ(clone->GetRuntimeID(), second->GetRuntimeID() + 1);
    int32_t next = KQObject::GenerateNewID();
    EXPECT_EQ(next, clone->GetRuntimeID() + 1);
    EXPECT_EQ(KQObject::CreateObject(1)->GetRuntimeID(), next + 1);
}

TEST(KQObjectTest, ErasableStatesFollowTheMask) {
    std::shared_ptr<KQObject> electrode = KQObject::CreateObject(36);
    // States 0, 3 and 4 are erasable, which as a mask with one bit per state is 1 + 8 + 16 = 25.
    const bool erasable[] = {true, false, false, true, true};
    for (int state = 0; state < 5; ++state) {
        electrode->SetState(state);
        EXPECT_EQ(electrode->CanBeErasedByItem(0), erasable[state]) << state;
        EXPECT_EQ(electrode->CanBeErasedByItem(1), erasable[state]) << state;
        EXPECT_FALSE(electrode->CanBeErasedByItem(2)) << state;
    }
    // States above 31 read bit 31, which no row sets.
    std::shared_ptr<KQObject> flower = KQObject::CreateObject(7);
    flower->SetState(40);
    EXPECT_FALSE(flower->CanBeErasedByItem(0));
    flower->SetState(-1);
    EXPECT_FALSE(flower->CanBeErasedByItem(0));
}

TEST(KQObjectTest, FlagsAreStoredOnlyWhereTheTypeAllowsThem) {
    std::shared_ptr<KQObject> flower = KQObject::CreateObject(7);
    EXPECT_FALSE(flower->SetIsAngry(true));
    EXPECT_FALSE(flower->IsAngry());
    EXPECT_FALSE(flower->SetIsClimber(true));
    EXPECT_FALSE(flower->IsClimber());
    // Parse sets the flags directly; clearing is always stored.
    flower->Parse(JsonOf(R"({"m_bIsAngry": true})"));
    EXPECT_TRUE(flower->IsAngry());
    // The result matches the flag's value after the call and is no sign of success: clearing works
    // here and still returns false.
    EXPECT_FALSE(flower->SetIsAngry(false));
    EXPECT_FALSE(flower->IsAngry());

    std::shared_ptr<KQObject> piece = KQObject::CreateObject(2);
    EXPECT_TRUE(piece->CanShuffle());
    EXPECT_TRUE(piece->CanBeWrapped());
    EXPECT_TRUE(piece->SetIsClimber(true));
    EXPECT_FALSE(piece->CanShuffle());
    EXPECT_FALSE(piece->CanBeWrapped());
}

TEST(KQObjectTest, PlusCountsAddToTheCountOnTargetUnlessAngry) {
    std::shared_ptr<KQObject> piece = KQObject::CreateObject(3);
    EXPECT_EQ(piece->GetCountOnTarget(), 1);
    piece->GetAsNormal()->SetPlusCount(2);
    EXPECT_EQ(piece->GetCountOnTarget(), 3);
    piece->SetIsAngry(true);
    // Being angry overrides the plus count: 1 + 2 = 3 before, 0 now, although the plus count was
    // not reset.
    EXPECT_EQ(piece->GetCountOnTarget(), 0);
    EXPECT_EQ(KQObject::CreateObject(25)->GetCountOnTarget(), 1);
}

TEST(KQObjectTest, UnblockingNeedsAnImmovableObjectOtherThanAnElectrode) {
    EXPECT_TRUE(KQObject::CreateObject(7)->CanBeUnBlock());
    EXPECT_FALSE(KQObject::CreateObject(36)->CanBeUnBlock());
    EXPECT_FALSE(KQObject::CreateObject(1)->CanBeUnBlock());
}

TEST(KQObjectTest, DumpIsTheTypeInTwoHexDigits) {
    // The hex digits are upper case and padded with a zero to keep the width at two: 12 is 0C, and
    // 44 = 2 * 16 + 12 is 2C.
    EXPECT_EQ(KQObject::CreateObject(12)->Dump(), "0C");
    EXPECT_EQ(KQObject::CreateObject(44)->Dump(), "2C");
}

TEST(KQObjectTest, NeighboursComeDirectionByDirection) {
    TestBoard board = BuildBoard({
        "1 2 3",
        "4 5 _",
        "7 1 2",
    });
    std::shared_ptr<KQObject> centre = board.object(1, 1);
    EXPECT_EQ(centre->GetNeighbourObject(KQDIRECTION_UP), board.object(1, 0));
    EXPECT_EQ(centre->GetNeighbourObject(KQDIRECTION_RIGHT), nullptr);
    EXPECT_EQ(centre->GetNeighbourObject(KQDIRECTION_LEFT_UP), board.object(0, 0));
    EXPECT_EQ(board.object(0, 0)->GetNeighbourObject(KQDIRECTION_LEFT), nullptr);

    // The empty square on the right is skipped and not returned as null, so the list can be
    // shorter than the list of directions, and an index in one does not match the other.
    EXPECT_EQ(centre->GetNeighbourObjects(Get4Directions()),
              (std::vector<std::shared_ptr<KQObject>>{board.object(1, 0), board.object(1, 2),
                                                      board.object(0, 1)}));
    auto normal = [](const std::shared_ptr<KQObject>& object) { return object->IsNormal(); };
    // The filter drops the type 7 object at down-left, leaving only the piece below.
    EXPECT_EQ(centre->GetNeighbourObjects({KQDIRECTION_DOWN_LEFT, KQDIRECTION_DOWN}, normal),
              (std::vector<std::shared_ptr<KQObject>>{board.object(1, 2)}));
}

TEST(KQObjectTest, NeighboursOfAnObjectWithoutSquareAreNoneAndLogged) {
    std::shared_ptr<KQObject> loose = KQObject::CreateObject(1);
    EXPECT_EQ(loose->GetNeighbourObject(KQDIRECTION_UP), nullptr);
    // Capturing starts after the single lookup, so the message found must come from the list
    // lookup.
    LogCapture log;
    EXPECT_TRUE(loose->GetNeighbourObjects(Get8Directions()).empty());
    EXPECT_TRUE(log.contains("Only work for objects on cellmap", 2));
}
