/*
 * Looks through a level's data for the first thing that would stop it from being set up or played,
 * and describes it in words. FindProblem runs one check per area in a fixed order and returns the
 * first text that is not empty. The checks only read the level, so they can run on it again at a
 * later point. Sums and products are worked out in a wider type than the level stores, so that a
 * result too large for an int32_t is reported instead of overflowing.
 */
#include "KQLevelCheck.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelRecordRules.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

namespace {

constexpr int32_t kMaxBossHitPoints = 1 << 24;

std::string Text(int64_t number) {
    return std::to_string(number);
}

// Cells are stored row by row, so index 10 on a board of side 8 reads as (2, 1). The side must be
// above 0, which BoardProblem establishes before it calls this.
std::string At(size_t index, int32_t side) {
    return "(" + Text(static_cast<int64_t>(index) % side) + ", " +
           Text(static_cast<int64_t>(index) / side) + ")";
}

std::string BoardProblem(const KQLevelData& level) {
    const int32_t side = level.m_CellMapData.GetCellMapSize();
    // The side is bounded before it is squared or used as a divisor. Every later step in this
    // function relies on that.
    if (side < 1 || side > KQLevelRecordRules::kMaxBoardSide) {
        return "the board's side is " + Text(side) + ", not 1 to " +
               Text(KQLevelRecordRules::kMaxBoardSide);
    }
    const std::vector<KQCellData5>& cells = level.m_CellMapData.GetCellData();
    const std::vector<KQObjectData2>& objects = level.m_ObjectMapData.GetObjectData();
    const size_t squares = static_cast<size_t>(side) * static_cast<size_t>(side);
    if (cells.size() != squares) {
        return "Invalid level data: " + Text(static_cast<int64_t>(cells.size())) +
               " cell records for a board of side " + Text(side);
    }
    // The loop below walks cells and objects with one index, so both lists must have exactly side
    // times side records before it starts.
    if (level.m_ObjectMapData.GetObjectMapSize() != side || objects.size() != squares) {
        return "Invalid level data: the object map's side is " +
               Text(level.m_ObjectMapData.GetObjectMapSize()) + ", the board's " + Text(side);
    }
    for (size_t i = 0; i < squares; ++i) {
        if (!IsKnownCellType(cells[i].m_iCellType)) {
            return "the cell at " + At(i, side) + " has unknown type " + Text(cells[i].m_iCellType);
        }
        if (!KQLevelCheck::CanPlace(objects[i].m_iType)) {
            return "the object at " + At(i, side) + " has type " + Text(objects[i].m_iType) +
                   ", which a level cannot place";
        }
    }
    if (std::all_of(cells.begin(), cells.end(),
                    [](const KQCellData5& cell) { return cell.m_iCellType == KQCELL_TYPE_NONE; })) {
        return "the board has no square";
    }
    const std::vector<KQGenDropObjects::Column>& columns = level.m_GenDropObjects.GetColumns();
    // An empty column list is accepted and means that nothing is queued to drop. Otherwise there
    // must be one column for each x of the board, though a single column may be empty.
    if (!columns.empty() && columns.size() != static_cast<size_t>(side)) {
        return Text(static_cast<int64_t>(columns.size())) + " drop columns for a board of side " +
               Text(side);
    }
    for (const KQGenDropObjects::Column& column : columns) {
        for (const KQObjectData2& object : column) {
            if (!KQLevelCheck::CanPlace(object.m_iType)) {
                return "a drop column holds object type " + Text(object.m_iType) +
                       ", which a level cannot place";
            }
        }
    }
    return "";
}

std::string TargetProblem(const KQLevelData& level) {
    switch (level.GetLevelType()) {
        case KQLEVEL_TYPE_BOSS:
            if (!level.m_LevelTargets.m_pBossTarget) {
                return "a boss level without a boss target";
            }
            // The kill-boss target reads the hit points back from 1 / hit points in single
            // precision, which holds them exactly up to 2^24.
            if (level.m_iBossHP < 1 || level.m_iBossHP > kMaxBossHitPoints) {
                return "the boss has " + Text(level.m_iBossHP) + " hit points, not 1 to " +
                       Text(kMaxBossHitPoints);
            }
            return "";
        case KQLEVEL_TYPE_CLIMBER:
            // The runtime sets the climber target itself.
            return "";
        default:
            break;
    }
    // The sum is 64-bit because counts that are valid alone can overflow together: two targets of
    // 1,500,000,000 make 3,000,000,000, above the int32_t limit of 2,147,483,647. A single target
    // may count 0 as long as the sum reaches 1.
    int64_t total = 0;
    for (const std::shared_ptr<KQTargetData>& target : level.m_LevelTargets.m_aTargets) {
        const std::shared_ptr<KQCollectTargetData> collect =
            target ? target->GetAsCollectTarget() : nullptr;
        // A null target ends up here too, since it is treated as having no collect data.
        if (!collect) {
            return "a target other than a collect target in a level of game type " +
                   Text(level.GetLevelType());
        }
        if (collect->m_iCount < 0) {
            return "the collect target of type " + Text(collect->m_iObjType) + " counts " +
                   Text(collect->m_iCount);
        }
        total += collect->m_iCount;
    }
    if (total < 1) {
        return "no targets: nothing to collect";
    }
    if (total > INT32_MAX) {
        return "the targets count " + Text(total) + " in all";
    }
    return "";
}

std::string StepProblem(const std::vector<KQStepRange>& ranges, const std::string& what) {
    for (const KQStepRange& range : ranges) {
        // The end must lie above the start, so 0 to 5 passes while 3 to 3 and 5 to 3 are refused.
        if (range.first < 0 || range.first >= range.second) {
            return what + " step range " + Text(range.first) + " to " + Text(range.second) +
                   " does not start at 0 or later and end after it begins";
        }
    }
    return "";
}

std::string GenerationProblem(const KQLevelData& level) {
    const KQLevelObjectGenProb& prob = level.m_ObjGenProb;
    int64_t total = 0;
    // The entries are checked here, not the weight maps, because pieces are drawn from the
    // entries. An entry of weight 0 is allowed beside others above 0, but its type must still be
    // one that can be generated.
    for (const PROB_ENTRY3& entry : prob.m_aPropEntry) {
        if (entry.iProb < 0) {
            return "the generation weight of type " + Text(entry.iType) + " is " +
                   Text(entry.iProb);
        }
        if (!KQLevelCheck::CanGenerate(entry.iType)) {
            return "a generation weight names object type " + Text(entry.iType) +
                   ", which a level cannot generate";
        }
        total += entry.iProb;
    }
    if (total < 1) {
        return "every generation weight is 0: no piece can be generated";
    }
    // Keeping the sum within int32_t also protects GetTotalProb, which adds the same weights in 32
    // bits.
    if (total > INT32_MAX) {
        return "the generation weights sum to " + Text(total);
    }
    for (const auto& [type, ranges] : prob.m_mapRangeSteps) {
        if (!KQLevelCheck::CanGenerate(type)) {
            return "a generation step names object type " + Text(type) +
                   ", which a level cannot generate";
        }
        const std::string problem = StepProblem(ranges, "a generation");
        if (!problem.empty()) {
            return problem;
        }
    }
    return "";
}

// Play starts the moves left at the initial count and spends only a count above 0 (0 is a
// level without a move limit): a count below 0 stays as moves left below 0, which the end of
// every move takes for a broken count and an archive of the level may not hold.
std::string MoveProblem(const KQLevelData& level) {
    if (level.GetInitMoveCount() < 0) {
        return "the initial move count is " + Text(level.GetInitMoveCount()) + ", below 0";
    }
    return "";
}

// The result's score values end with the third threshold times 1.2, as an int.
std::string StarProblem(const KQLevelData& level) {
    for (int32_t threshold : level.m_aStars) {
        // The product is taken as a double so that it cannot wrap before it is compared. The
        // largest threshold that passes is 1,789,569,705, which gives 2,147,483,646; one more
        // gives 2,147,483,647.2 and is refused. The absolute value applies the same bound to
        // negative thresholds.
        if (std::abs(static_cast<double>(threshold) * 1.2) > INT32_MAX) {
            return "a star threshold of " + Text(threshold) + " has no score value";
        }
    }
    return "";
}

std::string ClimberProblem(const KQLevelData& level) {
    for (const auto& [type, weight] : level.m_ClimberData.m_mapClimberProbs) {
        // Types of weight 0 are skipped because they are never drawn, so a placeholder in the map
        // does not make a level fail.
        if (weight > 0 && !KQLevelCheck::CanGenerate(type)) {
            return "a climber weight names object type " + Text(type) +
                   ", which a level cannot generate";
        }
    }
    return StepProblem(level.m_ClimberData.m_aClimberSteps, "a climber");
}

}  // namespace

bool KQLevelCheck::CanPlace(KQOBJECT_TYPE type) {
    return KQObject::IsCreatableType(type) && type != KQOBJECT_TYPE_WRAPPER;
}

bool KQLevelCheck::CanGenerate(KQOBJECT_TYPE type) {
    return KQObject::HasObjectClass(type) && type != KQOBJECT_TYPE_WRAPPER;
}

std::string KQLevelCheck::FindProblem(const KQLevelData& level) {
    // Only the first problem is reported, so a level with several needs the check again after each
    // correction. A new check has to be added to this list to take effect, and must return an
    // empty string when it finds nothing.
    for (std::string (*check)(const KQLevelData&) :
         {BoardProblem, TargetProblem, MoveProblem, GenerationProblem, StarProblem,
          ClimberProblem}) {
        std::string problem = check(level);
        if (!problem.empty()) {
            return problem;
        }
    }
    return "";
}
