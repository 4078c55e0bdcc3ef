/*
 * Turns a stabilize step into plain text with a labelled line per kind of record, so that two
 * steps can be compared as strings. StepRecordText walks the step's records in a fixed order and
 * hands them to a RecordWriter, whose small writers for squares and objects are reused by the
 * larger ones and append to one stream. Runtime ids are part of the text, so equal texts need runs
 * whose ids started from the same number. CompactJson stands apart and puts a JSON value on one
 * line.
 */
#include "support/Data/StepRecordText.h"

#include <map>
#include <sstream>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

namespace testing_support {

namespace {

// The writers add no line end unless they write a whole line, so they can be nested freely.
// Changing a small one, such as Object, changes the text of all records built on it, and any
// stored expected text with it.
class RecordWriter {
public:
    std::ostringstream out;

    void Pos(const KQCELLINDEX& pos) { out << pos.x << ',' << pos.y; }
    // A line "name: item item ..." when there are items.
    template <typename Items, typename WriteItem>
    void List(const char* name, const Items& items, WriteItem writeItem) {
        // An empty list leaves no trace, not even its name, so a quiet step stays short.
        if (items.empty()) {
            return;
        }
        out << name << ':';
        for (const auto& item : items) {
            out << ' ';
            writeItem(item);
        }
        out << '\n';
    }
    void Object(const std::shared_ptr<KQObject>& object) {
        if (!object) {
            out << '-';
            return;
        }
        // Runtime id 12, type 3, state 0 gives "#12:3.0", with an "a" at the end when the object
        // is angry. A null object is a bare "-".
        out << '#' << object->GetRuntimeID() << ':' << object->GetType() << '.'
            << object->GetState() << (object->IsAngry() ? "a" : "");
    }
    void At(const KQOBJECT_WITH_POS& object) {
        Object(object.m_pObject);
        out << '@';
        Pos(object.m_kPos);
    }
    // What changed comes first and its cause after the "<", as in "#12:3.0@4,5<#9:1.0@4,6".
    void Modified(const KQOBJECT_MODIFIED_BASE& record) {
        At(record.m_kChanged);
        out << '<';
        At(record.m_kCause);
    }
    // The space goes before each square, so an empty list adds nothing and the caller needs no
    // separator of its own.
    void Positions(const std::vector<KQCELLINDEX>& positions) {
        for (const KQCELLINDEX& pos : positions) {
            out << ' ';
            Pos(pos);
        }
    }
    void StateChanges(const char* name, const KQOBJECTS_STATE_MODIFIED& records) {
        List(name, records, [this](const KQOBJECT_MODIFIED& record) {
            Modified(record);
            out << '/' << record.m_iChangeType;
        });
    }
    void Scores(const char* name, const KQOBJECTS_SCORE_MODIFIED& records) {
        List(name, records, [this](const KQOBJECT_SCORE_MODIFIED& record) {
            Modified(record);
            out << '/' << record.m_iCountOnTarget << '/' << record.m_iModifyType;
        });
    }
    void NewObjects(const char* name, const KQOBJECTS_NEW_GENERATED& records) {
        List(name, records, [this](const KQOBJECT_NEW_GENERATED& record) {
            // The brackets keep a source and its new objects together, since one record can hold
            // several: generate type and erase cause, then the source, then the new objects.
            out << '[' << record.m_iGenerateType << '/' << record.m_iEraseCause << ' ';
            At(record.m_kSource);
            for (const KQOBJECT_WITH_POS& object : record.m_aNewObjects) {
                out << ' ';
                At(object);
            }
            out << ']';
        });
    }
    // One line per group: the header fields, shape, impact and generated object come first, and
    // the erased objects follow the "|". The fields before it are written even when unset, with
    // "-" for a null object, so the labels stay in place.
    void Erased(const KQOBJECTS_ERASED_LIST& groups) {
        for (const KQOBJECTS_ERASED& group : groups) {
            out << "erased: kind " << group.m_iCombineType << " plus " << group.m_iPlusToTarget
                << " shape " << group.m_shape.m_iPatternType << ' ';
            Object(group.m_shape.m_pCenterObj);
            out << '@';
            Pos(group.m_shape.m_kCenter);
            for (KQDIRECTION arm : group.m_shape.m_aArms) {
                out << " a" << arm;
            }
            out << " impact " << group.m_kImpact.m_iImpactType << ' ';
            Pos(group.m_kImpact.m_kCenter);
            Positions(group.m_kImpact.m_aPoints);
            for (const KQOBJECT_WITH_POS& object : group.m_kImpact.m_aObjects) {
                out << ' ';
                At(object);
            }
            out << " generated ";
            Object(group.m_kGenerated.m_pObject);
            out << '@';
            Pos(group.m_kGenerated.m_kPos);
            out << (group.m_kGenerated.m_bEraseImmediately ? "!" : "") << " |";
            for (const KQOBJECT_ERASED& object : group) {
                out << ' ';
                At(object);
                // The five values run together and are read by position: target, count 5, not
                // direct, cause 2, soil erased gives "/15021".
                out << '/' << object.m_bIsTarget << object.m_iCountOnTarget << object.m_bIsDirect
                    << object.m_iEraseCause << object.m_bIsSoilErased;
            }
            out << '\n';
        }
    }
    // Unlike the lists, this line is written even without frames, so the frame count is always
    // part of the text.
    void Frames(const KQOBJECT_FRAMES& frames) {
        out << "frames " << frames.m_iFrameCount << ':';
        for (const KQOBJECT_FRAME& frame : frames.m_aFrames) {
            // The id is the frame's own and is written beside the object, so a frame with a null
            // object can still be told apart, as in "12=-".
            out << ' ' << frame.m_iRuntimeID << '=';
            Object(frame.m_pObject);
            out << (frame.m_bIsNew ? "n" : "") << (frame.m_bInGenRow ? "g" : "") << '/'
                << frame.m_iGenerateType << ' ';
            Pos(frame.m_kStart);
            for (size_t i = 0; i < frame.m_aMoveSteps.size(); ++i) {
                // The mark before a square tells whether that move step is visible: "3,0>3,1)3,2"
                // is a visible step to 3,1 and a hidden one to 3,2. The bounds check treats steps
                // beyond the end of m_aVisible as hidden.
                out << (i < frame.m_aVisible.size() && frame.m_aVisible[i] ? '>' : ')');
                Pos(frame.m_aMoveSteps[i]);
            }
        }
        out << '\n';
    }
    void Cycles(const char* name, const KQOBJECTS_MOVED_CYCLE& chains) {
        List(name, chains, [this](const std::vector<KQOBJECT_CYCLE_MOVE>& chain) {
            // A chain is bracketed because several can share a line, for example "[ #4:1.0 2,3>2,4
            // ]"; a "!" after a move marks danger.
            out << '[';
            for (const KQOBJECT_CYCLE_MOVE& move : chain) {
                out << ' ';
                Object(move.m_pObject);
                out << ' ';
                Pos(move.m_kFrom);
                out << '>';
                Pos(move.m_kTo);
                out << (move.m_bDanger ? "!" : "");
            }
            out << " ]";
        });
    }
    // The map is ordered by square, so the text does not depend on the order in which objects were
    // inserted.
    void ObjectsBySquare(const char* name,
                         const std::map<KQCELLINDEX, std::shared_ptr<KQObject>>& objects) {
        List(name, objects, [this](const auto& entry) {
            Pos(entry.first);
            out << '=';
            Object(entry.second);
        });
    }
};

}  // namespace

// The order of the calls is the order of the lines, and records from before and after the fill
// have separate names, so a record that moves from one phase to the other shows up as a
// difference.
std::string StepRecordText(const KQCellMapStablizeStep& step) {
    RecordWriter w;
    w.out << "step " << step.GetStepType() << (step.IsMove() ? " move" : "") << '\n';
    w.Erased(step.GetErasedObjects());
    w.Frames(step.GetMoveFrames());
    w.List("cells", step.GetCellsModified(), [&w](const KQCELL_MODIFIED& cell) {
        w.Pos(cell.m_kPos);
        // Two values without a separator: modify type 2 on a cell with soil gives "/21".
        w.out << '/' << cell.m_iModifyType << cell.m_bHasSoil;
    });
    w.StateChanges("pre-erase", step.GetObjectsStateModifiedPreErase());
    w.Scores("scored", step.GetObjectsScored());
    w.NewObjects("new", step.GetObjectsNewGenerated());
    // The object is written at its destination, so a move reads "3,0>#12:3.0@3,2".
    w.List("moved", step.GetObjectsMoved(), [&w](const KQOBJECT_MOVED& moved) {
        w.Pos(moved.m_kFrom);
        w.out << '>';
        w.At(moved.m_kTo);
    });
    w.StateChanges("post-fill", step.GetObjectsStateModifiedPostFill());
    w.Scores("scored post-fill", step.GetObjectsScoreModifiedPostFill());
    w.NewObjects("new post-fill", step.GetObjectsNewGeneratedPostFill());
    w.List("jets", step.GetSquirtGunModifiedPostFill(), [&w](const KQOBJECT_FROM_TO& jet) {
        w.Pos(jet.m_kFrom);
        w.out << '>';
        w.Pos(jet.m_kTo);
        w.out << '/' << jet.m_iAngle << '/' << jet.m_iGunIndex;
    });
    w.List("super points", step.GetSuperPoints(), [&w](const KQOBJECT_SUPER_POINT& point) {
        w.Pos(point.m_kPoint);
        w.out << '/' << point.m_iDirection;
    });
    w.List("shuffle", step.GetShuffleResult(),
           [&w](const KQOBJECT_WITH_POS& object) { w.At(object); });
    w.List("clamp box", step.GetClampBoxResult(), [&w](const KQCELLINDEX& pos) { w.Pos(pos); });
    const KQOBJECT_ELECTRODE_RESULT electrode = step.GetElectrodeResult();
    // The three lists share one line, written when at least one has entries; the "rows" and "cols"
    // labels then both appear, so an empty part remains visible.
    if (!electrode.m_kStruckCells.empty() || !electrode.m_aRowEnds.empty() ||
        !electrode.m_aColEnds.empty()) {
        w.out << "electrode:";
        for (const KQCELLINDEX& pos : electrode.m_kStruckCells) {
            w.out << ' ';
            w.Pos(pos);
        }
        w.out << " rows";
        w.Positions(electrode.m_aRowEnds);
        w.out << " cols";
        w.Positions(electrode.m_aColEnds);
        w.out << '\n';
    }
    w.Cycles("conveyed", step.GetCycleObjectsMoved());
    // Kept in a local because three lines are written from the one result.
    const KQOBJECT_CLIMBER_RESULT climbers = step.GetClimberResult();
    w.ObjectsBySquare("new climbers", climbers.m_kNewClimbers);
    w.ObjectsBySquare("climbers out", climbers.m_kClimbersOut);
    w.Cycles("climbed", climbers.m_aClimbChains);
    return w.out.str();
}

std::string CompactJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // With an empty indentation the writer puts in no line breaks or padding. Object members come
    // out sorted by key, so insertion order does not affect the text.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

}  // namespace testing_support
