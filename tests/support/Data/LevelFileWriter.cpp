/*
 * Serialises a level record in the binary form of a chosen format version, appending header,
 * squares, objects, generation weights, targets and later additions to one ByteBuffer. Version
 * thresholds add, drop or reshape fields on the way. Nothing in the output marks which optional
 * fields are present, so a reader has to apply the same thresholds to the version in the header,
 * and a value the version cannot hold is left out without notice.
 */
#include "LevelFileWriter.h"

#include "ByteBuffer.h"

namespace testing_support {

namespace {

// Takes eight bytes, the last two zero. The climber byte is written either way; climberByte
// decides whether it may be 1, so the layout stays the same.
void Object(ByteBuffer& out, const KQObjectData2& object, bool climberByte) {
    out.i32(object.m_iType)
        .boolean(object.m_bIsAngry)
        .boolean(climberByte && object.m_bIsClimber)
        .u16(0);
}

void Cells(ByteBuffer& out, const KQCellMapData& cells, int32_t version) {
    out.i32(cells.GetCellMapSize());
    for (const KQCellData5& cell : cells.GetCellData()) {
        out.i32(cell.m_iCellType).boolean(cell.m_bIsFrozen);
        // These three bytes exist in all versions and are 0 below their threshold, whereas the
        // conveyor direction adds four more: a square takes 8 bytes up to version 28 and 12 from
        // 29.
        out.boolean(version >= 15 && cell.m_bIsGenCell);
        out.boolean(version >= 18 && cell.m_bIsCollectible);
        out.boolean(version >= 25 && cell.m_bIsClimberGen);
        if (version >= 29) {
            out.i32(cell.m_iConveyorDir);
        }
    }
}

// The fixed form: 30 weights without keys, the position being the type. {2: 50} becomes 0, 0, 50
// and 27 zeros; types outside 0 to 29 are not written.
void WeightArray(ByteBuffer& out, const KQLevelObjectGenProb::WeightMap& weights) {
    for (int type = 0; type < 30; ++type) {
        auto found = weights.find(type);
        out.i32(found == weights.end() ? 0 : found->second);
    }
}

// The keyed form, a count and then pairs, has no limit on types: {2: 50} becomes 1, 2, 50.
void WeightMap(ByteBuffer& out, const KQLevelObjectGenProb::WeightMap& weights) {
    out.i32(static_cast<int32_t>(weights.size()));
    for (const auto& [type, weight] : weights) {
        out.i32(type).i32(weight);
    }
}

// Folds the half-open ranges of a type into a 64-bit mask, one bit per step: 1 to 4 sets bits 1, 2
// and 3, giving 14. Overlapping ranges merge, and steps from 64 on are dropped.
void CertainSteps(ByteBuffer& out, const KQLevelObjectGenProb::RangeStepMap& steps) {
    out.i32(static_cast<int32_t>(steps.size()));
    for (const auto& [type, ranges] : steps) {
        uint64_t mask = 0;
        for (const KQStepRange& range : ranges) {
            for (int step = range.first; step < range.second && step < 64; ++step) {
                // The one must be 64 bits wide for steps past 31, and the loop stops at 64 because
                // a shift by the full width is undefined.
                mask |= uint64_t{1} << step;
            }
        }
        out.i32(type).u64(mask);
    }
}

// Stores the bounds themselves in 16 bits each, so steps past 63 survive here, unlike in the mask.
void Ranges(ByteBuffer& out, const std::vector<KQStepRange>& ranges) {
    out.i32(static_cast<int32_t>(ranges.size()));
    for (const KQStepRange& range : ranges) {
        out.i16(range.first).i16(range.second);
    }
}

// Up to version 3 the weights are one list of entries, from 4 to 16 two fixed arrays and from 17
// two keyed maps. Certain steps are absent up to 10, masks from 11 to 18 and ranges from 19.
void GenProb(ByteBuffer& out, const KQLevelObjectGenProb& prob, int32_t version) {
    if (version <= 3) {
        out.i32(static_cast<int32_t>(prob.m_aPropEntry.size()));
        for (const PROB_ENTRY3& entry : prob.m_aPropEntry) {
            // Three zero bytes after the flag bring an entry to 12 bytes.
            out.i32(entry.iType).boolean(entry.bIsAngry).u8(0).u8(0).u8(0).i32(entry.iProb);
        }
        return;
    }
    if (version <= 16) {
        WeightArray(out, prob.m_mapNormalProbs);
        WeightArray(out, prob.m_mapAngryProbs);
    } else {
        WeightMap(out, prob.m_mapNormalProbs);
        WeightMap(out, prob.m_mapAngryProbs);
    }
    if (version >= 11 && version <= 18) {
        CertainSteps(out, prob.m_mapRangeSteps);
    } else if (version >= 19) {
        out.i32(static_cast<int32_t>(prob.m_mapRangeSteps.size()));
        for (const auto& [type, ranges] : prob.m_mapRangeSteps) {
            out.i32(type);
            Ranges(out, ranges);
        }
    }
}

void Target(ByteBuffer& out, const KQTargetData& target, int32_t version) {
    out.i32(target.m_iTargetType);
    // The object's class picks the layout, not the type number just written, so the two have to
    // agree.
    if (auto collect = dynamic_cast<const KQCollectTargetData*>(&target)) {
        out.i32(collect->m_iObjType).i32(collect->m_iCount);
        if (version >= 24) {
            out.boolean(collect->m_bIsClimber);
        }
        return;
    }
    // A cast to a reference throws std::bad_cast for a target that is neither kind, instead of
    // writing a wrong layout.
    const auto& boss = dynamic_cast<const KQBossTargetData&>(target);
    out.i32(static_cast<int32_t>(boss.m_setWeapons.size()));
    for (KQOBJECT_TYPE weapon : boss.m_setWeapons) {
        out.i32(weapon);
    }
    out.f32(boss.m_fValue);
}

}  // namespace

std::string LevelFileBytes(const KQLevelData& level, int32_t version) {
    ByteBuffer out;
    out.u32(kLevelFileMagic).i32(version);
    out.i32(level.m_iGameType).i32(level.m_iMode).i32(level.m_iInitMoveCount);
    if (version >= 7) {
        out.i32(level.m_iSeconds);
    }
    Cells(out, level.m_CellMapData, version);
    out.i32(level.m_ObjectMapData.GetObjectMapSize());
    for (const KQObjectData2& object : level.m_ObjectMapData.GetObjectData()) {
        Object(out, object, version >= 24);
    }
    GenProb(out, level.m_ObjGenProb, version);
    out.i32(static_cast<int32_t>(level.m_LevelTargets.m_aTargets.size()));
    for (const auto& target : level.m_LevelTargets.m_aTargets) {
        Target(out, *target, version);
    }
    // Follows the list without being part of its count, and is written for every level, so
    // m_pBossTarget must not be null.
    Target(out, *level.m_LevelTargets.m_pBossTarget, version);
    // No count precedes the stars, so a reader must know their number beforehand.
    for (int32_t stars : level.m_aStars) {
        out.i32(stars);
    }
    out.f32(level.m_fUnitTargetValue);
    if (version >= 8) {
        out.i32(level.m_iBossHP);
    }
    if (version >= 9) {
        out.i32(static_cast<int32_t>(level.m_GenDropObjects.GetColumns().size()));
        for (const KQGenDropObjects::Column& column : level.m_GenDropObjects.GetColumns()) {
            out.i32(static_cast<int32_t>(column.size()));
            for (const KQObjectData2& object : column) {
                // A drop object keeps its climber flag at any version that gets here, while
                // objects of the map lose it below 24.
                Object(out, object, true);
            }
        }
    }
    if (version >= 10) {
        out.i32(level.m_iGenWolf);
    }
    if (version >= 24) {
        const KQClimberData& climbers = level.m_ClimberData;
        out.i32(static_cast<int32_t>(climbers.m_mapClimberProbs.size()));
        for (const auto& [type, weight] : climbers.m_mapClimberProbs) {
            out.i32(type).i32(weight);
        }
        out.i32(static_cast<int32_t>(climbers.m_aRandClimberNums.size()));
        for (int32_t number : climbers.m_aRandClimberNums) {
            out.i32(number);
        }
        // Nested in the block above because the steps extend the climber data: versions 24 and 25
        // end after the numbers.
        if (version >= 26) {
            Ranges(out, climbers.m_aClimberSteps);
        }
    }
    return out.str();
}

}  // namespace testing_support
