// Play: swaps, settling, hero mode, generation, targets, score, stars and difficulty.

#include "KQLevelRuntime.h"

#include "Classes/MatchKernel/KQCellMap.h"
#include "Classes/MatchKernel/KQCellMapController.h"
#include "Classes/MatchKernel/KQItem.h"
#include "Classes/MatchKernel/KQObject.h"
#include "Classes/MatchKernel/KQOffboardManager.h"
#include "libQorSDK/core/internal/QorLog.h"

// The initial count must be positive so that a level set up without a move limit does not count as
// exhausted: 0 left of 20 is true, 0 left of 0 is false. The test is for exactly 0, so a negative
// number of moves left does not count as out of moves. IsFailed and IsMoveOrTimeUsedUp both build
// on this answer.
bool KQLevelRuntime::IsOutOfMove() const {
    return m_iCurMoveLeft == 0 && m_iInitMoveCount > 0;
}

bool KQLevelRuntime::IsTargetFinished() const {
    return true;
}

int32_t KQLevelRuntime::SwitchCell(const KQCELLINDEX& /*a*/, const KQCELLINDEX& /*b*/) {
    return 1;
}

std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntime::Stablize() {
    return nullptr;
}

std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntime::GenerateStepInHeroMode() {
    return nullptr;
}

KQOBJECTS_SCORE_MODIFIED KQLevelRuntime::UpdateScoreModifyInHeroMode() {
    return {};
}

std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntime::GenerateExtraStep(bool /*isMove*/) {
    return nullptr;
}

KQOBJECTS_WITH_POS KQLevelRuntime::Shuffle() {
    return {};
}

KQOBJECT_POSSIBLEMOVE KQLevelRuntime::FindOnePossibleMove(bool /*excludeGroveWrappables*/) {
    return {};
}

bool KQLevelRuntime::IsPossibleMoveExist(bool /*excludeGroveWrappables*/) {
    return false;
}

KQOBJECT_POSSIBLEMOVE KQLevelRuntime::FindNextPossibleMove(KQERASE_STRATEGY /*strategy*/) {
    return {};
}

bool KQLevelRuntime::CanCalculatorMove() {
    return false;
}

bool KQLevelRuntime::IsInHeroMode() {
    return m_bIsHeroMode;
}

std::shared_ptr<KQObject> KQLevelRuntime::GenerateNewObject(int32_t /*column*/) {
    return nullptr;
}

std::vector<KQOBJECT_TYPE> KQLevelRuntime::GetGenerateClimberTypes() {
    return {};
}

// The level data's climber section decides the types; the runtime keeps no list of its own.
std::vector<KQOBJECT_TYPE> KQLevelRuntime::GetValidClimberTypes() const {
    return m_kLevelData.m_ClimberData.GetValidClimberTypes();
}

// Hands over to the base class explicitly; the qualified name is needed, since an unqualified call
// would come back here and recurse without end.
std::shared_ptr<KQObject> KQLevelRuntime::CreateObject(KQOBJECT_TYPE type) {
    return KQLevelRuntimeBase::CreateObject(type);
}

// Qualified for the same reason as in CreateObject: it reaches the base version instead of calling
// itself.
std::shared_ptr<KQObject> KQLevelRuntime::RestoreObject(const Json::Value& json) {
    return KQLevelRuntimeBase::RestoreObject(json);
}

bool KQLevelRuntime::FeedObjectToTarget(const std::shared_ptr<KQObject>& /*object*/) {
    return false;
}

bool KQLevelRuntime::FeedObjectCombToTarget(const KQObjectSet& /*objects*/) {
    return false;
}

bool KQLevelRuntime::FeedPlusToTarget(int32_t /*n*/) {
    return false;
}

bool KQLevelRuntime::IsObjectTypeTarget(KQOBJECT_TYPE /*type*/, bool /*climber*/) const {
    return false;
}

bool KQLevelRuntime::IsIndirectTarget(KQOBJECT_TYPE /*type*/) const {
    return false;
}

bool KQLevelRuntime::IsAllCollectTargetsFinished() const {
    return true;
}

int32_t KQLevelRuntime::GetTotalTargetCollected() const {
    return 0;
}

float KQLevelRuntime::GetTotalTargetValue() const {
    return 0;
}

float KQLevelRuntime::GetUnitTargetValue() const {
    return 0;
}

int32_t KQLevelRuntime::GetTotalTargetPercentageValue() const {
    return 0;
}

int32_t KQLevelRuntime::GetTotalScore() const {
    return 0;
}

int32_t KQLevelRuntime::GetCurrentStar() const {
    return 0;
}

std::vector<int32_t> KQLevelRuntime::GetScoreValueArray() const {
    return {};
}

void KQLevelRuntime::Update(float /*seconds*/) {}

// Stores the number as given, with no clamping, and leaves the initial move count alone. Setting 0
// therefore makes IsOutOfMove true only where the level began with a positive count.
void KQLevelRuntime::SetLeftMoves(int32_t n) {
    m_iCurMoveLeft = n;
}

int32_t KQLevelRuntime::GetLevelDifficulty() const {
    return 0;
}

// Accepts any level without checking it, so the result is true every time.
bool KQLevelRuntime::SetBossFightLevel(KQBOSS_FIGHT_LEVEL level) {
    m_iBossFightLv = level;
    return true;
}

std::vector<std::shared_ptr<KQItem>> KQLevelRuntime::GetItems() const {
    return {};
}

std::shared_ptr<KQItem> KQLevelRuntime::GetItemByType(KQITEM_TYPES /*type*/) const {
    return nullptr;
}

// The index is asked for only once the level is known to be an obstacle level; index 2 marks the
// last one.
bool KQLevelRuntime::IsLastObstacleLevel() const {
    return IsObstacleLevel() && GetObstacleLevelIndex() == 2;
}

std::string KQLevelRuntime::GetLevelShowIDStr() const {
    return "";
}

std::string KQLevelRuntime::GetLevelBgImage() const {
    return "";
}

// The type is used directly as an index, so both bounds are tested before the element is read.
// With three entries, types 0 to 2 are looked up, while -1 and 3 give false. The size is cast to a
// signed integer to keep the comparison signed; an empty array gives false for every type.
bool KQLevelRuntime::IsBoosterUsed(KQBOOST_ITEM_TYPES type) const {
    return type >= 0 && type < static_cast<int32_t>(m_aBoosterUsed.size()) && m_aBoosterUsed[type];
}
