/*
 * Builds two fixed levels for tests: a full level record filled field by field, and the JSON text
 * of a tiny level in which the game type alone varies.
 */
#include "SampleLevel.h"

namespace testing_support {

namespace {

std::shared_ptr<KQCollectTargetData> Collect(KQOBJECT_TYPE type, int32_t count, bool climber) {
    auto target = std::make_shared<KQCollectTargetData>();
    target->m_iObjType = type;
    target->m_iCount = count;
    target->m_bIsClimber = climber;
    return target;
}

}  // namespace

KQLevelData SampleLevel() {
    KQLevelData level;
    level.m_iGameType = 5;
    level.m_iMode = 1;
    level.m_iInitMoveCount = 25;
    level.m_iSeconds = 90;

    // Two columns by two rows. Square 2 is not assigned, so it keeps the values of a new cell
    // record.
    std::vector<KQCellData5> cells(4);
    cells[0] = {1, true, true, true, true, KQDIRECTION_LEFT};
    cells[1] = {4, false, true, false, false, KQDIRECTION_DOWN};
    cells[3] = {3, true, false, true, true, KQDIRECTION_UP};
    level.m_CellMapData.SetCellData(2, cells);

    std::vector<KQObjectData2> objects(4);
    objects[0] = {2, true, true};
    objects[2] = {-1, false, false};
    objects[3] = {6, false, true};
    level.m_ObjectMapData.SetInitialObjects(2, objects);

    level.m_GenDropObjects.Init(2);
    // The columns must exist before one can be filled; column 0 stays empty and column 1 gets two
    // entries.
    level.m_GenDropObjects.GetColumns()[1] = {{3, true, true}, {4, false, false}};

    KQLevelObjectGenProb& prob = level.m_ObjGenProb;
    prob.m_mapNormalProbs[1] = 10;
    prob.m_mapNormalProbs[3] = 5;
    prob.m_mapAngryProbs[4] = 7;
    // The second number of a range is exclusive: {0, 1} is step 0 alone, and {40, 41} is step 40.
    prob.m_mapRangeSteps[7] = {{0, 1}, {2, 3}};
    prob.m_mapRangeSteps[9] = {{40, 41}};
    // Has to follow the map assignments above, since the entries are derived from the maps as they
    // stand at this call.
    prob.RebuildEntriesFromMaps();

    level.m_LevelTargets.m_aTargets = {Collect(5, 12, false), Collect(1, 30, false),
                                       Collect(37, 4, true)};
    level.m_LevelTargets.m_pBossTarget->m_setWeapons = {2, 4};
    level.m_LevelTargets.m_pBossTarget->m_fValue = 1.5f;

    level.m_aStars[0] = 1000;
    level.m_aStars[1] = 2000;
    level.m_aStars[2] = 3000;
    level.m_fUnitTargetValue = 0.25f;
    level.m_iBossHP = 30;
    level.m_iGenWolf = 1;

    level.m_ClimberData.m_mapClimberProbs = {{1, 3}, {2, 0}, {12, 6}};
    level.m_ClimberData.m_aRandClimberNums = {1, 2};
    level.m_ClimberData.m_aClimberSteps = {{3, 5}};
    return level;
}

std::string MinimalLevelJson(int32_t gameType) {
    // The position in normalObjProbs is the object type, so [0, 10] gives type 0 no weight and
    // type 1 all of it.
    return R"({"gameType": )" + std::to_string(gameType) + R"(, "bossHP": 10,
        "cells": [{"type": 1}], "objects": [{"type": 0}], "probs": {"normalObjProbs": [0, 10]},
        "targets": {"collectTargets": [{"targetType": 0, "type": 1, "count": 5}]}})";
}

}  // namespace testing_support
