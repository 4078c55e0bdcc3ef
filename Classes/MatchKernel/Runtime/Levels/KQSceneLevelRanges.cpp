/*
 * Keeps two containers in step: a map from scene id to its first and last level, and a set of the
 * same scene ids. Populate fills both and Clear empties both, so a scene has a range exactly when
 * its id is in the set. Level lookups read the map; stepping between scenes reads the set.
 */
#include "KQSceneLevelRanges.h"

#include <algorithm>

#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Event levels are numbered above this; they are on no map scene.
constexpr int32_t kLastWorldLevelId = 10000;

}  // namespace

void KQSceneLevelRanges::Populate(int32_t sceneId, int32_t levelId) {
    if (levelId > kLastWorldLevelId) {
        return;
    }
    // try_emplace leaves an existing range alone, so rows may come in any order: levels 18, 16, 30
    // of one scene end as 16 to 30.
    const auto [range, added] = m_mapRanges.try_emplace(sceneId, levelId, levelId);
    if (added) {
        m_setSceneIds.insert(sceneId);
        return;
    }
    range->second.first = std::min(range->second.first, levelId);
    range->second.second = std::max(range->second.second, levelId);
}

void KQSceneLevelRanges::Clear() {
    m_mapRanges.clear();
    m_setSceneIds.clear();
}

int32_t KQSceneLevelRanges::GetSceneId(int32_t levelId) const {
    if (m_mapRanges.empty()) {
        return kInvalidSceneId;
    }
    // The map is ordered, so its last entry is the highest scene id. With scene 1 holding 1 to 15
    // and scene 2 holding 16 to 30, level 31 gives scene 2 and level 0 gives the invalid id.
    const auto& [lastScene, lastRange] = *m_mapRanges.rbegin();
    if (levelId > lastRange.second) {
        return lastScene;
    }
    for (const auto& [sceneId, range] : m_mapRanges) {
        if (levelId >= range.first && levelId <= range.second) {
            return sceneId;
        }
    }
    return kInvalidSceneId;
}

int32_t KQSceneLevelRanges::GetStartLevel(int32_t sceneId) const {
    const auto range = m_mapRanges.find(sceneId);
    return range == m_mapRanges.end() ? kInvalidLevelId : range->second.first;
}

int32_t KQSceneLevelRanges::GetEndLevel(int32_t sceneId) const {
    const auto range = m_mapRanges.find(sceneId);
    return range == m_mapRanges.end() ? kInvalidLevelId : range->second.second;
}

bool KQSceneLevelRanges::GetNextSceneId(int32_t sceneId, int32_t& next) const {
    const auto scene = m_setSceneIds.find(sceneId);
    if (scene == m_setSceneIds.end()) {
        QorLog(2, "%s:%d, %s", "GetNextSceneId", __LINE__,
               "KQGameRuntime::GetNextSceneId: incorrect current level id.");
        return false;
    }
    // Ids may have gaps: in {1, 2, 5} the scene after 2 is 5. On false, next keeps its old value.
    const auto following = std::next(scene);
    if (following == m_setSceneIds.end()) {
        return false;
    }
    next = *following;
    return true;
}

bool KQSceneLevelRanges::GetPreviousSceneId(int32_t sceneId, int32_t& previous) const {
    const auto scene = m_setSceneIds.find(sceneId);
    if (scene == m_setSceneIds.end()) {
        QorLog(2, "%s:%d, %s", "GetPreviousSceneId", __LINE__,
               "KQGameRuntime::GetPreviousSceneId: incorrect current level id.");
        return false;
    }
    // Must precede std::prev, which is undefined on the first element.
    if (scene == m_setSceneIds.begin()) {
        return false;
    }
    previous = *std::prev(scene);
    return true;
}
