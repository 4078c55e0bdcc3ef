// The objects' JSON, the two ways back from it (level data and saved boards) and cloning,
// for the common part and the keys each kind adds.

#include <gtest/gtest.h>

#include <string>

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectGrassMaker.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSuperBoom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWolf.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWrapper.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

// A new wrapper of type 44 starts out empty, and reading an empty one back from JSON is an error,
// so tests that need a readable wrapper come through here.
std::shared_ptr<KQObjectWrapper> WrapperAround(KQOBJECT_TYPE type) {
    std::shared_ptr<KQObjectWrapper> wrapper = KQObject::CreateObject(44)->GetAsWrapperObject();
    wrapper->SetOriginObj(KQObject::CreateObject(type));
    return wrapper;
}

}  // namespace

// Type 7 adds no key of its own, so its JSON is exactly the common part. Comparing whole objects
// means an extra key fails the test as much as a missing one. Type 5 is a normal piece and adds
// its plus count.
TEST(KQObjectJsonTest, TheCommonPartHasFiveKeys) {
    std::shared_ptr<KQObject> flower = KQObject::CreateObject(7);
    flower->SetState(2);
    EXPECT_EQ(flower->toJSON(), JsonOf(R"({"m_iType": 7, "m_bIsAngry": false, "m_iState": 2,
                                           "m_bIsNormal": false, "m_bIsClimber": false})"));
    std::shared_ptr<KQObject> piece = KQObject::CreateObject(5);
    piece->SetIsAngry(true);
    EXPECT_EQ(piece->toJSON(), JsonOf(R"({"m_iType": 5, "m_bIsAngry": true, "m_iState": 0,
                                          "m_bIsNormal": true, "m_bIsClimber": false,
                                          "m_iPlusCount": 0})"));
}

TEST(KQObjectJsonTest, ParseOfANonObjectChangesNothing) {
    for (const char* text : {"null", "3", "[1]"}) {
        std::shared_ptr<KQObject> piece = KQObject::CreateObject(5);
        // Plus count and state are moved off their defaults first, otherwise a Parse that reset
        // the object would go unnoticed.
        piece->GetAsNormal()->SetPlusCount(4);
        piece->SetState(1);
        Json::Value before = piece->toJSON();
        piece->Parse(JsonOf(text));
        EXPECT_EQ(piece->toJSON(), before) << text;
    }
}

TEST(KQObjectJsonTest, KindsAddTheirKeys) {
    std::shared_ptr<KQObject> piece = KQObject::CreateObject(4);
    piece->GetAsNormal()->SetPlusCount(3);
    EXPECT_EQ(piece->toJSON()["m_iPlusCount"], 3);

    std::shared_ptr<KQObject> boom = KQObject::CreateObject(12);
    boom->GetAsBoom()->SetTriggered(true);
    EXPECT_EQ(boom->toJSON()["m_bTriggered"], true);

    Json::Value wolf = KQObject::CreateObject(18)->toJSON();
    EXPECT_EQ(wolf["m_iMoveCount"], 0);
    EXPECT_EQ(wolf["m_bIsOffBoard"], true);

    EXPECT_EQ(WrapperAround(2)->toJSON()["m_pOriginObj"], KQObject::CreateObject(2)->toJSON());
    // Asking for a key that is absent also yields null, so this holds whether the empty wrapper
    // writes a null or leaves the key out. The grass maker below is checked with isMember because
    // there the key itself must be missing.
    EXPECT_TRUE(KQObject::CreateObject(44)->toJSON()["m_pOriginObj"].isNull());
    EXPECT_FALSE(KQObject::CreateObject(19)->toJSON().isMember("m_pTriggerObj"));
}

// Objects are compared through their JSON, which covers the common part and the added keys
// together. The runtime id is not part of it: the object read back is a new one with an id of its
// own.
TEST(KQObjectJsonTest, EveryKindReadsBackWhatItWrote) {
    std::vector<std::shared_ptr<KQObject>> objects;
    std::shared_ptr<KQObject> piece = KQObject::CreateObject(4);
    piece->GetAsNormal()->SetPlusCount(3);
    piece->SetIsClimber(true);
    piece->SetIsAngry(true);
    objects.push_back(piece);
    std::shared_ptr<KQObject> boom = KQObject::CreateObject(12);
    boom->GetAsBoom()->SetTriggered(true);
    objects.push_back(boom);
    // The wolf is itself made from JSON, with values that differ from a new wolf's 0 moves and
    // off-board flag.
    objects.push_back(KQObject::CreateObjectByJson(
        JsonOf(R"({"m_iType": 18, "m_iMoveCount": 3, "m_bIsOffBoard": false, "m_iState": 1})")));
    std::shared_ptr<KQObjectWrapper> wrapper = WrapperAround(3);
    wrapper->GetOriginObj()->GetAsNormal()->SetPlusCount(1);
    objects.push_back(wrapper);
    std::shared_ptr<KQObject> electrode = KQObject::CreateObject(36);
    electrode->SetState(4);
    objects.push_back(electrode);
    for (const std::shared_ptr<KQObject>& object : objects) {
        ASSERT_NE(object, nullptr);
        std::shared_ptr<KQObject> read = KQObject::CreateObjectByJson(object->toJSON());
        ASSERT_NE(read, nullptr) << object->GetType();
        EXPECT_EQ(read->toJSON(), object->toJSON()) << object->GetType();
        EXPECT_NE(read->GetRuntimeID(), object->GetRuntimeID());
    }
    // Index 2 is the wolf because it was pushed third. If Parse ignored the wolf's keys, both
    // sides of the loop's comparison would hold the same defaults and still agree, so the values
    // are checked here against the ones in the text.
    std::shared_ptr<KQObjectWolf> wolf = objects[2]->GetAsWolf();
    EXPECT_EQ(wolf->GetMoveCount(), 3);
    EXPECT_FALSE(wolf->IsOffBoard());
}

// State 2 is the one that changes on reading, turning into 0, while 0, 1 and 3 come back as saved.
// A polar bear saved in state 2 therefore does not round-trip.
TEST(KQObjectJsonTest, APolarBearReadOnItsIcebergIsBackInStateZero) {
    struct Case {
        int saved;
        int read;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{3, 3}}) {
        Json::Value saved = KQObject::CreateObject(28)->toJSON();
        saved["m_iState"] = c.saved;
        EXPECT_EQ(KQObject::CreateObjectByJson(saved)->GetState(), c.read) << c.saved;
    }
}

// The trigger is another object on the board, so the JSON holds its square instead of a copy.
// Reading turns the square back into whatever object stands there, which works just for a grass
// maker that is already on a board.
TEST(KQObjectJsonTest, AGrassMakerSavesItsTriggerAsTheTriggersSquare) {
    TestBoard board = BuildBoard({
        "19 2 1",
        "1 3 4",
        "5 6 19",
    });
    std::shared_ptr<KQObjectGrassMaker> maker = board.object(0, 0)->GetAsGrassMaker();
    maker->SetTriggerObj(board.object(1, 0));
    Json::Value saved = maker->toJSON();
    EXPECT_EQ(saved["m_pTriggerObj"], JsonOf(R"({"x": 1, "y": 0})"));

    // Read by a grass maker on the board: the object at that index of its map.
    std::shared_ptr<KQObjectGrassMaker> other = board.object(2, 2)->GetAsGrassMaker();
    // The square is looked up on the reading maker's own board. Both makers share one here, so the
    // second finds the very object the first pointed to.
    other->Parse(saved);
    EXPECT_EQ(other->GetTriggerObj(), board.object(1, 0));
    // Off the board, or with a trigger that is no index, it stays unset.
    EXPECT_EQ(KQObject::CreateObjectByJson(saved)->GetAsGrassMaker()->GetTriggerObj(), nullptr);
    std::shared_ptr<KQObjectGrassMaker> fresh = KQObject::CreateObject(19)->GetAsGrassMaker();
    // The maker is placed before it parses, so that the missing trigger below is due to the null
    // value and not to being off the board.
    board.cell(1, 1)->SetCellObject(fresh);
    saved["m_pTriggerObj"] = Json::Value();
    fresh->Parse(saved);
    EXPECT_EQ(fresh->GetTriggerObj(), nullptr);
    // A trigger that stands on no square is not written.
    maker->SetTriggerObj(KQObject::CreateObject(2));
    EXPECT_FALSE(maker->toJSON().isMember("m_pTriggerObj"));
}

// Reading level data can fail in two ways. Null comes back for type 64 and, with a log line, for
// input that is no object or has no integral type. The string "2" is not converted to a number.
// Type 45 raises the factory's error instead, so a caller cannot rely on the null check alone.
TEST(KQObjectJsonTest, LevelDataObjectsComeFromAnIntegralType) {
    std::shared_ptr<KQObject> piece =
        KQObject::CreateObjectByJson(JsonOf(R"({"m_iType": 2, "m_iPlusCount": 5})"));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetType(), 2);
    EXPECT_EQ(piece->GetAsNormal()->GetPlusCount(), 5);
    EXPECT_EQ(KQObject::CreateObjectByJson(JsonOf(R"({"m_iType": 64})")), nullptr);

    for (const char* text : {"null", "[]", R"({"m_iState": 1})", R"({"m_iType": "2"})"}) {
        LogCapture log;
        EXPECT_EQ(KQObject::CreateObjectByJson(JsonOf(text)), nullptr) << text;
        EXPECT_TRUE(log.contains(
            "CreateObjectByJson, Impossible to create object with invalid json object, ", 0))
            << text;
    }
    // An unknown type in level data keeps the factory's error.
    EXPECT_RUNTIME_ERROR(KQObject::CreateObjectByJson(JsonOf(R"({"m_iType": 45})")),
                         "Invalid KQObject Type Used!");
}

// It makes no difference whether the JSON is what an empty wrapper writes or lacks the key
// altogether: level data with an empty wrapper stops the load.
TEST(KQObjectJsonDeathTest, AWrapperReadWithoutItsObjectIsFatal) {
    Json::Value saved = KQObject::CreateObject(44)->toJSON();
    EXPECT_FATAL(KQObject::CreateObjectByJson(saved), "Wapper object has no origin object");
    saved.removeMember("m_pOriginObj");
    EXPECT_FATAL(KQObject::CreateObjectByJson(saved), "Wapper object has no origin object");
}

TEST(KQObjectJsonTest, SavedBoardsRestoreEveryKind) {
    // A wrapper inside a wrapper around a type 6 piece, so restoring has to go down more than one
    // level.
    std::shared_ptr<KQObjectWrapper> nested = WrapperAround(44);
    nested->GetOriginObj()->GetAsWrapperObject()->SetOriginObj(KQObject::CreateObject(6));
    // The two wrappers are converted by hand because the elements of a braced list in a range-for
    // must share one type.
    for (const std::shared_ptr<KQObject>& object :
         {KQObject::CreateObject(1), KQObject::CreateObject(18), KQObject::CreateObject(35),
          std::shared_ptr<KQObject>(WrapperAround(5)), std::shared_ptr<KQObject>(nested)}) {
        std::shared_ptr<KQObject> restored = KQObject::RestoreObjectByJson(object->toJSON());
        ASSERT_NE(restored, nullptr) << object->GetType();
        EXPECT_EQ(restored->toJSON(), object->toJSON());
    }
}

// RestoreObjectByJson answers the same bad input more mildly than CreateObjectByJson: type 45 and
// the empty wrapper, fatal or an error there, give null and a log line here. Types 0 and 64 are
// refused as well.
TEST(KQObjectJsonTest, AnUnreadableSavedObjectIsLoggedNotFatal) {
    Json::Value emptyWrapper = KQObject::CreateObject(44)->toJSON();
    Json::Value unknownInside = WrapperAround(1)->toJSON();
    // The wrapper itself is valid and the piece inside is not. The failure inside makes the whole
    // restore give null, and the log names the inner type 45, not the wrapper's 44.
    unknownInside["m_pOriginObj"]["m_iType"] = 45;
    struct Case {
        Json::Value saved;
        const char* logged;
    };
    const Case cases[] = {
        {JsonOf("null"), "a saved object needs an integral \"m_iType\""},
        {JsonOf(R"({"m_iState": 0})"), "a saved object needs an integral \"m_iType\""},
        {JsonOf(R"({"m_iType": 45})"), "a saved object has type 45, which makes no object"},
        {JsonOf(R"({"m_iType": 64})"), "a saved object has type 64, which makes no object"},
        {JsonOf(R"({"m_iType": 0})"), "a saved object has type 0, which makes no object"},
        {emptyWrapper, "Wapper object has no origin object"},
        {unknownInside, "a saved object has type 45, which makes no object"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(KQObject::RestoreObjectByJson(c.saved), nullptr) << c.logged;
        EXPECT_TRUE(log.contains(c.logged, 2)) << c.logged;
    }
}

// With n states, 0 to n - 1 are valid. Both edges are tried: type 7 has 3 states, so 2 restores
// while -1 and 3 are refused. When a kind gains a state in play, its number here and the accepted
// range have to move together.
TEST(KQObjectJsonTest, ASavedObjectRestoresOnlyInAStateItsKindTakes) {
    // Type and the number of states its play goes through.
    const struct {
        KQOBJECT_TYPE type;
        int32_t states;
    } kinds[] = {{1, 1},  {7, 3},  {11, 3}, {12, 1}, {13, 1}, {18, 2}, {21, 1},
                 {22, 2}, {24, 3}, {28, 3}, {35, 2}, {36, 5}, {44, 1}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.type);
        // An empty wrapper would be refused for its missing object whatever its state, so type 44
        // is given a piece.
        Json::Value saved = kind.type == 44 ? WrapperAround(1)->toJSON()
                                            : KQObject::CreateObject(kind.type)->toJSON();
        saved["m_iState"] = kind.states - 1;
        EXPECT_NE(KQObject::RestoreObjectByJson(saved), nullptr);
        for (int32_t state : {-1, kind.states}) {
            saved["m_iState"] = state;
            LogCapture log;
            EXPECT_EQ(KQObject::RestoreObjectByJson(saved), nullptr);
            // A single line shows that the state was the one thing objected to.
            EXPECT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.contains(
                "is in state " + std::to_string(state) + ", which its kind never takes", 2));
        }
    }
}

// The flag follows from the type, so a saved value that contradicts it marks the record as
// unusable and is not simply corrected. Flipping the written value gives a contradiction for
// normal and other kinds alike.
TEST(KQObjectJsonTest, ASavedObjectKeepsTheNormalFlagOfItsKind) {
    for (KQOBJECT_TYPE type : {1, 6, 12, 21, 36}) {
        SCOPED_TRACE(type);
        Json::Value saved = KQObject::CreateObject(type)->toJSON();
        saved["m_bIsNormal"] = !saved["m_bIsNormal"].asBool();
        LogCapture log;
        EXPECT_EQ(KQObject::RestoreObjectByJson(saved), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("which its kind is not", 2));
    }
    // Inside a wrapper too.
    Json::Value wrapped = WrapperAround(3)->toJSON();
    // The wrapper's own flag stays right, so the null shows that the check reaches the wrapped
    // piece and that its failure fails the whole wrapper.
    wrapped["m_pOriginObj"]["m_bIsNormal"] = false;
    EXPECT_EQ(KQObject::RestoreObjectByJson(wrapped), nullptr);
}

TEST(KQObjectJsonTest, ClonesKeepStateAndFlagsOnTheGivenSquare) {
    TestBoard board = BuildBoard({"3a 7s2", "1C 12"});
    // The clones are given a square other than their originals', so a parent copied from the
    // original would be noticed.
    std::shared_ptr<KQCell> square = board.cell(1, 1);
    for (const std::shared_ptr<KQObject>& object :
         {board.object(0, 0), board.object(1, 0), board.object(0, 1)}) {
        std::shared_ptr<KQObject> clone = object->Clone(square);
        EXPECT_EQ(clone->GetType(), object->GetType());
        EXPECT_EQ(clone->IsAngry(), object->IsAngry());
        EXPECT_EQ(clone->GetState(), object->GetState());
        EXPECT_EQ(clone->IsClimber(), object->IsClimber());
        EXPECT_EQ(clone->IsNormal(), object->IsNormal());
        EXPECT_EQ(clone->GetParentCell(), square);
        EXPECT_NE(clone->GetRuntimeID(), object->GetRuntimeID());
    }
}

// Cloning is not the same as saving and reading back: the wolf's move count of 3 and its on-board
// flag survive JSON, but its clone starts again at 0 moves and off the board. A member added to a
// kind needs a decision for both paths.
TEST(KQObjectJsonTest, ClonesCopyPlusCountTriggerAndWrappedPieceButNotTheOtherKindMembers) {
    std::shared_ptr<KQObject> piece = KQObject::CreateObject(2);
    piece->GetAsNormal()->SetPlusCount(2);
    // The empty braces pass no square, so the clone belongs to no cell.
    EXPECT_EQ(piece->Clone({})->GetAsNormal()->GetPlusCount(), 2);

    std::shared_ptr<KQObject> boom = KQObject::CreateObject(12);
    boom->GetAsBoom()->SetTriggered(true);
    EXPECT_TRUE(boom->Clone({})->GetAsBoom()->IsTriggered());

    std::shared_ptr<KQObject> wolf = KQObject::CreateObjectByJson(
        JsonOf(R"({"m_iType": 18, "m_iMoveCount": 3, "m_bIsOffBoard": false})"));
    std::shared_ptr<KQObjectWolf> wolfClone = wolf->Clone({})->GetAsWolf();
    EXPECT_EQ(wolfClone->GetMoveCount(), 0);
    EXPECT_TRUE(wolfClone->IsOffBoard());

    std::shared_ptr<KQObjectWrapper> wrapper = WrapperAround(1);
    const std::shared_ptr<KQObject>& wrapped = wrapper->GetOriginObj();
    std::shared_ptr<KQObject> wrappedClone =
        wrapper->Clone({})->GetAsWrapperObject()->GetOriginObj();
    ASSERT_NE(wrappedClone, nullptr);
    // The wrapped piece must be a second object. Sharing it would let a change made through the
    // clone reach the original wrapper.
    EXPECT_NE(wrappedClone, wrapped);
    EXPECT_EQ(wrappedClone->GetType(), 1);
    EXPECT_EQ(wrappedClone->GetParentCell(), nullptr);

    // A lone grass maker has no board to find its trigger's clone on; the board's clone
    // gives it.

    std::shared_ptr<KQObject> maker = KQObject::CreateObject(19);
    maker->GetAsGrassMaker()->SetTriggerObj(piece);
    EXPECT_EQ(maker->Clone({})->GetAsGrassMaker()->GetTriggerObj(), nullptr);
}
