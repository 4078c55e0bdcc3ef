/*
 * Checks how KQOffboardManager drives the objects registered with it: a counted move goes to each
 * of them, and GenerateExtraStep asks them in turn to come on, move, be collected and leave, then
 * packs the filled records into one step or returns null. Scripted objects isolate that protocol
 * from game rules, since they write records without touching the board, while a real wolf shows
 * the effect on the cells and the refill. The fixture joins board, level, controller and manager.
 * Restoring from JSON runs in a loop: the manager asks the level for an object, and the level
 * registers it back with the manager.
 */
#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQOffboardManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/IOffboardObject.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWolf.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapFillStrategy.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/FakeLevelRuntime.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::FakeLevelRuntime;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

// An off-board object that does what it is told and notes every call ("name:Call").
class ScriptedObject : public IOffboardObject {
public:
    // Keeps a reference to the caller's list, so the list must exist for as long as calls are
    // made. Objects sharing one list show the order of calls across objects, not just within one.
    ScriptedObject(std::string name, std::vector<std::string>& calls)
        : m_name(std::move(name)), m_calls(calls) {}

    // Sets the answer and the record together, as does the next switch. The later switches split
    // the two, so that a test can make an object answer true with an empty record, or fill a
    // record and answer false.
    bool comesOn = false;
    bool moves = false;
    bool collected = false;        // answers true
    bool collectedEntry = false;   // and fills the record
    bool leaves = false;           // answers true
    bool leavesErased = false;     // and fills the erased record
    bool leavesNewObject = false;  // and the new-object record
    // The last map and level handed in, kept so that a test can compare them with the fixture's
    // own.
    std::shared_ptr<KQCellMap> mapSeen;
    std::shared_ptr<KQLevelRuntimeBase> levelSeen;

    void OnNewMove(const std::shared_ptr<KQCellMap>& map) override {
        Note("OnNewMove");
        mapSeen = map;
    }
    // Writes an entry for cell (0, 0) but leaves the map alone, so a scripted arrival shows up in
    // the step's records and not on the board.
    bool PerformToBeOnBoard(const std::shared_ptr<KQCellMap>& map,
                            KQOBJECT_NEW_GENERATED* newObject) override {
        Note("OnBoard");
        mapSeen = map;
        if (comesOn) {
            newObject->m_aNewObjects.emplace_back(m_piece, KQCELLINDEX(0, 0));
        }
        return comesOn;
    }
    // Reports a move from (0, 0) to (1, 0). Of the records offered, it touches just the moved one.
    bool PerformToBeMoved(const std::shared_ptr<KQCellMap>&, KQOBJECTS_MOVED& moved,
                          KQOBJECTS_ERASED_LIST&, KQOBJECTS_NEW_GENERATED&,
                          KQCELLS_MODIFIED&) override {
        Note("Moved");
        if (moves) {
            moved.push_back({KQCELLINDEX(0, 0), KQOBJECT_WITH_POS(m_piece, KQCELLINDEX(1, 0))});
        }
        return moves;
    }
    // The entry and the answer are independent: with collectedEntry set and collected unset, the
    // record comes back filled although the object says nothing happened.
    bool PerformToBeCollected(const std::shared_ptr<KQLevelRuntimeBase>& level,
                              KQOBJECTS_ERASED* erased) override {
        Note("Collected");
        levelSeen = level;
        if (collectedEntry) {
            erased->emplace_back(m_piece, KQCELLINDEX(0, 0), false, false);
        }
        return collected;
    }
    // Can fill either record, both or neither. None of this changes the answer, which comes from
    // leaves alone.
    bool PerformToBeOffBoard(const std::shared_ptr<KQCellMap>&, KQOBJECTS_ERASED* erased,
                             KQOBJECT_NEW_GENERATED* newObject) override {
        Note("OffBoard");
        if (leavesErased) {
            erased->emplace_back(m_piece, KQCELLINDEX(0, 0), false, false);
        }
        if (leavesNewObject) {
            newObject->m_aNewObjects.emplace_back(m_piece, KQCELLINDEX(0, 0));
        }
        return leaves;
    }
    Json::Value toJSON() const override { return m_name; }

private:
    // Notes the call before the method looks at its switches, so a refused phase is listed too.
    void Note(const std::string& call) { m_calls.push_back(m_name + ":" + call); }

    std::string m_name;
    std::vector<std::string>& m_calls;
    // A real object to put in the records, so that their entries hold a valid pointer. It is not
    // placed in a cell.
    std::shared_ptr<KQObject> m_piece = KQObject::CreateObject(1);
};

// A level that, as the real one, registers every off-board object it restores.
class RegisteringLevel : public FakeLevelRuntime {
public:
    // Not owned. It must be set before an off-board object is restored, because RestoreObject uses
    // it unchecked.
    KQOffboardManager* manager = nullptr;

    // Leaves the building to the base class and adds the registration. A null result or an object
    // without an off-board side is returned as it is, unregistered.
    std::shared_ptr<KQObject> RestoreObject(const Json::Value& json) override {
        std::shared_ptr<KQObject> object = FakeLevelRuntime::RestoreObject(json);
        if (object && object->GetAsOffboardObject()) {
            manager->RegisterObject(object->GetAsOffboardObject());
        }
        return object;
    }
};

// A 3 x 3 board with one carrot, at (1, 2), on a level with its controller.
class KQOffboardManagerTest : public ::testing::Test {
protected:
    // The order matters: the level needs its map and controller before the manager is given the
    // level, and the controller needs the finished board.
    void SetUp() override {
        // A static call, so what it resets belongs to no single board. Resetting it before each
        // test keeps the refill independent of the tests run earlier.
        KQCellMapFillStrategy2::ResetDiagonalChoice();
        board = BuildBoard(
            {
                "1 2 3",
                "4 5 1",
                "2 6 3",
            },
            std::make_shared<RegisteringLevel>());
        // The cast holds because BuildBoard was handed a RegisteringLevel for this board.
        level = std::static_pointer_cast<RegisteringLevel>(board.level);
        level->manager = &manager;
        level->cellMap = board.map;
        level->controller = KQCellMapController::Create();
        level->controller->Init(level, board.map);
        manager.Initialize(level);
    }

    // Registers the wolf through its off-board interface and returns the same object, so a test
    // can watch its counter and state while the manager drives it.
    std::shared_ptr<KQObjectWolf> RegisterWolf() {
        std::shared_ptr<KQObjectWolf> wolf =
            KQObject::CreateObject(KQOBJECT_TYPE_WOLF)->GetAsWolf();
        manager.RegisterObject(wolf->GetAsOffboardObject());
        return wolf;
    }

    // All scripted objects made here write to the fixture's one call list.
    std::shared_ptr<ScriptedObject> RegisterScripted(const std::string& name) {
        auto object = std::make_shared<ScriptedObject>(name, calls);
        manager.RegisterObject(object);
        return object;
    }

    TestBoard board;
    std::shared_ptr<RegisteringLevel> level;
    KQOffboardManager manager;
    std::vector<std::string> calls;
};

// Goes through the reasons for a null result one at a time: nothing registered, a wolf that is not
// ready, no level, and a cleared manager.
TEST_F(KQOffboardManagerTest, NoLevelOrNothingToDoGivesNoStep) {
    EXPECT_EQ(manager.GenerateExtraStep(true), nullptr);

    std::shared_ptr<KQObjectWolf> wolf = RegisterWolf();
    EXPECT_EQ(manager.GenerateExtraStep(true), nullptr) << "a wolf without a counted move";
    EXPECT_TRUE(wolf->IsOffBoard());
    EXPECT_EQ(board.object(1, 2)->GetType(), 6);

    // From here the wolf has its counted move and could come on, so the missing level is the one
    // thing left that stops the second manager.
    manager.OnNewMove(board.map);
    KQOffboardManager withoutLevel;
    withoutLevel.RegisterObject(wolf->GetAsOffboardObject());
    EXPECT_EQ(withoutLevel.GenerateExtraStep(true), nullptr);
    EXPECT_TRUE(wolf->IsOffBoard());

    manager.Clear();
    EXPECT_TRUE(manager.GetObjects().empty());
    EXPECT_EQ(manager.GenerateExtraStep(true), nullptr);
}

// Two moves give the sequence a, b, a, b: a move reaches all objects before the next one is
// counted.
TEST_F(KQOffboardManagerTest, MovesAreCountedForEveryObjectInRegistrationOrder) {
    std::shared_ptr<KQObjectWolf> wolf = RegisterWolf();
    std::shared_ptr<ScriptedObject> a = RegisterScripted("a");
    std::shared_ptr<ScriptedObject> b = RegisterScripted("b");
    manager.OnNewMove(board.map);
    manager.OnNewMove(board.map);
    EXPECT_EQ(wolf->GetMoveCount(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:OnNewMove", "b:OnNewMove", "a:OnNewMove",
                                               "b:OnNewMove"}));
    EXPECT_EQ(a->mapSeen, board.map);
}

// One object runs through all four phases before the next one starts. A refusal does not cut the
// run short: b answers false each time and is still asked all four questions.
TEST_F(KQOffboardManagerTest, EachObjectInTurnComesMovesIsCollectedAndLeaves) {
    std::shared_ptr<ScriptedObject> a = RegisterScripted("a");
    RegisterScripted("b");
    // Records without entries are not kept, so nothing happened.
    a->collected = true;
    // With collected and leaves both true but no entries written, the answers alone must not
    // produce a step.
    a->leaves = true;
    EXPECT_EQ(manager.GenerateExtraStep(true), nullptr);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a:OnBoard", "a:Moved", "a:Collected", "a:OffBoard",
                                        "b:OnBoard", "b:Moved", "b:Collected", "b:OffBoard"}));
    EXPECT_EQ(a->mapSeen, board.map);
    EXPECT_EQ(a->levelSeen, level);
}

// The step's counts follow from two conditions together: the object answered true and its record
// has entries.
TEST_F(KQOffboardManagerTest, StepCarriesTheRecordsThatHaveEntries) {
    struct Case {
        std::string what;
        void (*script)(ScriptedObject& a, ScriptedObject& b);
        // The expected number of records in the step, not of entries inside them. Each scripted
        // record holds one entry.
        size_t newObjects, erased, moved;
    };
    const std::vector<Case> cases = {
        {"a comes on", [](ScriptedObject& a, ScriptedObject&) { a.comesOn = true; }, 1, 0, 0},
        {"b moves", [](ScriptedObject&, ScriptedObject& b) { b.moves = true; }, 0, 0, 1},
        {"a is collected, b leaves a new object",
         [](ScriptedObject& a, ScriptedObject& b) {
             // collected is already true for a, so its entry counts as the one erased record. The
             // new object left by b makes the one new record.
             a.collectedEntry = true;
             b.leavesNewObject = true;
         },
         1, 1, 0},
        {"a's entry not taken, b leaves erased",
         [](ScriptedObject& a, ScriptedObject& b) {
             // The entry of a is written but its answer is false, so it is dropped. Just the entry
             // of b remains: one erased record, not two.
             a.collected = false;
             a.collectedEntry = true;
             b.leavesErased = true;
         },
         0, 1, 0},
    };
    for (const Case& c : cases) {
        // The manager is shared by the cases. Without clearing it, objects scripted for an earlier
        // case would add their records to this one.
        manager.Clear();
        std::shared_ptr<ScriptedObject> first = RegisterScripted("a");
        std::shared_ptr<ScriptedObject> second = RegisterScripted("b");
        // These true answers come with empty records and add nothing by themselves. They are set
        // before the script runs so that a case can take one back, as the last one does with
        // collected.
        first->collected = true;
        first->leaves = true;
        second->leaves = true;
        c.script(*first, *second);
        const std::shared_ptr<KQCellMapStablizeStep> step = manager.GenerateExtraStep(false);
        ASSERT_TRUE(step) << c.what;
        EXPECT_EQ(step->GetObjectsNewGenerated().size(), c.newObjects) << c.what;
        EXPECT_EQ(step->GetErasedObjects().size(), c.erased) << c.what;
        EXPECT_EQ(step->GetObjectsMoved().size(), c.moved) << c.what;
        // The scripted objects open no gap on the board, so nothing has to fall.
        EXPECT_EQ(step->GetMoveFrames().m_iFrameCount, 0) << c.what;
    }
}

// Follows a wolf through a whole visit. Indices are (column, row), so column 1 holds 2, 5 and the
// carrot, 6, from top to bottom.
TEST_F(KQOffboardManagerTest, WolfComesOntoTheCarrotAndLeavesAfterTheNextMove) {
    std::shared_ptr<KQObjectWolf> wolf = RegisterWolf();
    // The three objects of the column are kept from before the steps, since the same cells hold
    // other objects afterwards.
    const std::shared_ptr<KQObject> carrot = board.object(1, 2);
    const std::shared_ptr<KQObject> above = board.object(1, 1);
    const std::shared_ptr<KQObject> top = board.object(1, 0);
    manager.OnNewMove(board.map);

    const std::shared_ptr<KQCellMapStablizeStep> cameOn = manager.GenerateExtraStep(true);
    ASSERT_TRUE(cameOn);
    EXPECT_EQ(cameOn->GetStepType(), KQSTABLIZE_STEP_TYPE_AFTER_END);
    EXPECT_TRUE(cameOn->IsMove());
    EXPECT_EQ(cameOn->GetCellMap(), board.map);
    ASSERT_EQ(cameOn->GetObjectsNewGenerated().size(), 1u);
    const KQOBJECT_NEW_GENERATED& record = cameOn->GetObjectsNewGenerated()[0];
    EXPECT_EQ(record.m_iGenerateType, 1);
    ASSERT_EQ(record.m_aNewObjects.size(), 1u);
    EXPECT_EQ(record.m_aNewObjects[0].m_pObject, wolf);
    EXPECT_EQ(record.m_aNewObjects[0].m_kPos, KQCELLINDEX(1, 2));
    // The carrot is gone from the board by now. The record's source still names it as the object
    // the wolf replaced.
    EXPECT_EQ(record.m_kSource.m_pObject, carrot);
    EXPECT_TRUE(cameOn->GetErasedObjects().empty());
    EXPECT_TRUE(cameOn->GetObjectsMoved().empty());
    // The wolf takes over the carrot's cell directly, so no cell is empty and nothing falls.
    EXPECT_EQ(cameOn->GetMoveFrames().m_iFrameCount, 0);
    EXPECT_EQ(board.object(1, 2), wolf);
    EXPECT_FALSE(wolf->IsOffBoard());
    EXPECT_EQ(manager.GenerateExtraStep(true), nullptr) << "no move since it came";

    manager.OnNewMove(board.map);
    // Gives the refill a known type. The top cell held a 2 before, so a 4 there later must be the
    // new object.
    level->newObjectType = 4;
    // The flag passed in is what IsMove reports: true for the arrival above, false here.
    const std::shared_ptr<KQCellMapStablizeStep> left = manager.GenerateExtraStep(false);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->GetStepType(), KQSTABLIZE_STEP_TYPE_AFTER_END);
    EXPECT_FALSE(left->IsMove());
    EXPECT_TRUE(left->GetObjectsNewGenerated().empty());
    ASSERT_EQ(left->GetErasedObjects().size(), 1u);
    const KQOBJECTS_ERASED& erased = left->GetErasedObjects()[0];
    ASSERT_EQ(erased.size(), 1u);
    EXPECT_EQ(erased[0].m_pObject, wolf);
    EXPECT_EQ(erased[0].m_kPos, KQCELLINDEX(1, 2));
    EXPECT_FALSE(erased[0].m_bIsTarget);
    EXPECT_EQ(erased[0].m_iCountOnTarget, 0);
    EXPECT_TRUE(wolf->IsOffBoard());

    // The column refills the wolf's square in one frame.
    const KQOBJECT_FRAMES& frames = left->GetMoveFrames();
    // All three fall one cell at the same time: the top object from row 0 to 1, the one above the
    // wolf from row 1 to 2, and the new one from row -1, just over the board, to row 0.
    EXPECT_EQ(frames.m_iFrameCount, 1);
    ASSERT_EQ(frames.m_aFrames.size(), 3u);
    EXPECT_EQ(frames.m_aFrames[0].m_pObject, top);
    EXPECT_EQ(frames.m_aFrames[0].m_aMoveSteps, (std::vector<KQCELLINDEX>{{1, 1}}));
    EXPECT_EQ(frames.m_aFrames[1].m_pObject, above);
    EXPECT_EQ(frames.m_aFrames[1].m_aMoveSteps, (std::vector<KQCELLINDEX>{{1, 2}}));
    EXPECT_TRUE(frames.m_aFrames[2].m_bIsNew);
    EXPECT_EQ(frames.m_aFrames[2].m_kStart, KQCELLINDEX(1, -1));
    EXPECT_EQ(frames.m_aFrames[2].m_aMoveSteps, (std::vector<KQCELLINDEX>{{1, 0}}));
    EXPECT_EQ(board.object(1, 2), above);
    EXPECT_EQ(board.object(1, 0)->GetType(), 4);
}

// The counted move is needed to get that far: without it the wolf yields no record and the result
// is null before a step is set up. With a record at hand and no controller on the level, setting
// up the step fails and the manager throws.
TEST_F(KQOffboardManagerTest, StepThatRefusesTheRecordsThrows) {
    RegisterWolf();
    manager.OnNewMove(board.map);
    level->controller = nullptr;
    EXPECT_RUNTIME_ERROR(manager.GenerateExtraStep(true), "Failed to initialize new step!");
}

TEST_F(KQOffboardManagerTest, JsonHoldsTheObjectsOffTheBoardAndRestoresThroughTheLevel) {
    std::shared_ptr<KQObjectWolf> wolf = RegisterWolf();
    manager.OnNewMove(board.map);
    manager.OnNewMove(board.map);
    // Two counted moves are in the saved value, a count that a freshly made wolf would not have.
    const Json::Value saved = manager.toJSON();
    ASSERT_TRUE(saved.isArray());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], wolf->toJSON());

    // Emptied first, so that what is found afterwards can come from Parse alone.
    manager.Clear();
    manager.Parse(saved);
    // Exactly one: the level's registration is the one that counts, and Parse does not add the
    // object a second time.
    ASSERT_EQ(manager.GetObjects().size(), 1u);
    const auto* restored = dynamic_cast<const KQObjectWolf*>(manager.GetObjects()[0].get());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->GetMoveCount(), 2);
    EXPECT_TRUE(restored->IsOffBoard());

    // On the board it is saved with the board.
    ASSERT_TRUE(manager.GenerateExtraStep(true));
    // The wolf has come on and is left out. The result is an empty array, not a null value.
    EXPECT_EQ(manager.toJSON(), Json::Value(Json::arrayValue));
}

// Covers a null value, a value of the wrong kind, an element that cannot be restored and a level
// that no longer exists.
TEST_F(KQOffboardManagerTest, ParseTakesNothingFromOtherValuesOrWithoutLevel) {
    LogCapture log;
    // A null value counts as nothing saved: it succeeds without a log line. An object in place of
    // the array fails and is logged.
    EXPECT_TRUE(manager.TryParse(Json::Value()));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(manager.TryParse(Json::Value(Json::objectValue)));
    EXPECT_TRUE(log.contains("Off-board objects must be an array", 2));
    // An element the level does not restore.
    Json::Value unknown(Json::arrayValue);
    unknown.append(JsonOf(R"({"m_iType": 45})"));
    EXPECT_FALSE(manager.TryParse(unknown));

    Json::Value saved(Json::arrayValue);
    saved.append(KQObject::CreateObject(KQOBJECT_TYPE_WOLF)->toJSON());
    KQOffboardManager orphan;
    {
        // The block holds the last reference to this level. The manager does not keep it alive, so
        // the level is gone when TryParse runs, and an otherwise valid wolf cannot be restored.
        auto gone = std::make_shared<FakeLevelRuntime>();
        orphan.Initialize(gone);
    }
    EXPECT_FALSE(orphan.TryParse(saved));
    EXPECT_TRUE(log.contains("The level is gone", 2));
    EXPECT_TRUE(orphan.GetObjects().empty());
    EXPECT_TRUE(manager.GetObjects().empty());
}

}  // namespace
