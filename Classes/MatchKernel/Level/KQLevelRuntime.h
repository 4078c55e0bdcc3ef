#pragma once
// The level being played: it owns the board (cell map and controller), the targets, the
// booster items, the move or time budget, the object generators and the counters of one
// attempt at one level. The game runtime creates one per started level, initialises it from
// the level table row and the level file, starts it and keeps it until the level ends; the
// presentation plays it (SwitchCell or a booster, then Stablize until no step is left).
//
//   std::shared_ptr<KQLevelRuntime> level = KQLevelRuntime::Create();
//   level->Initialize(levelLogic, levelData, userData, row);
//   if (level->StartGame(archiver)) {
//       level->SwitchCell({3, 4}, {4, 4});
//       while (auto step = level->Stablize()) { ... }
//   }
//
// It runs without a game runtime, a presentation or level progression ("simulation mode",
// the level tools): those calls are then skipped. One play belongs to one thread.
//
// Set-up and start: KQLevelRuntime.cpp; play, targets, score and difficulty:
// KQLevelRuntimePlay.cpp; end, results and analytics: KQLevelRuntimeEnd.cpp; purchases:
// KQLevelRuntimePurchase.cpp; the archive: KQLevelRuntimeArchive.cpp.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQPossibleMove.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

class KQCellMap;
class KQCellMapController;
class KQCellMapStablizeStep;
class KQItem;
class KQLevelArchiver;
class KQLevelLogic;
class KQObject;
class KQOffboardManager;
class KQUserDataBase;
class ProbSelector;
class RangeSelector;
struct KQLevelItemUseInfo;
struct LEVEL_TABLE_ENTRY;

// The automatic move choosers (KQEraseStrategy): 0 random, 1 target first, 2 intelligent.
enum KQERASE_STRATEGY : int32_t;

// One object still queued to drop into a column.
struct KQINITIAL_GEN_OBJECT {
    int32_t iType = KQOBJECT_TYPE_RANDOM;  // a generated object instead
    bool bIsAngry = false;
};

class KQLevelRuntime : public KQLevelRuntimeBase, public IJsonSerializable, public JsonStreaming {
public:
    // A new runtime, always held by a shared pointer.
    static std::shared_ptr<KQLevelRuntime> Create();

    KQLevelRuntime();
    ~KQLevelRuntime() override;

    // Kinds of level, answered by the subclasses.
    virtual int32_t GetObstacleLevelIndex() const;
    virtual bool IsObstacleLevel() const;
    virtual bool IsBalloonEventLevel() const;
    virtual bool IsWeekEventLevel() const;

    // Set-up from the level logic (may be null: simulation mode), a copy of the level data,
    // the progress record and the table row (fatal when null). Level data that cannot be
    // played (KQLevelCheck) answers false, logged, with the runtime unchanged; otherwise the
    // creation steps' answers are not looked at and the answer is true.
    virtual bool Initialize(const std::shared_ptr<KQLevelLogic>& levelLogic,
                            const KQLevelData& levelData,
                            const std::shared_ptr<KQUserDataBase>& userData,
                            const LEVEL_TABLE_ENTRY* levelEntry);
    // Starts a game: takes a life, pays a boss fight, applies the pre-level boosts. False,
    // logged, without a life or when the set-up fails (no life is taken then).
    virtual bool StartGame(KQLevelArchiver* archiver);
    // Moves mode: no move left of a positive initial count.
    bool IsOutOfMove() const override;
    // The level's name in the analytics records: the level id.
    virtual std::string GetBILevelName() const;
    // Crystals for five more moves (or 15 more seconds in time mode) and for a climber rescue.
    virtual int32_t GetOutOfMovePrice();
    virtual int32_t GetClimberOutPrice();
    // The climber rescue's price after the pricing scripts, from the merchandise price.
    virtual int32_t GetAdjustedSaveClimberPrice(int32_t price);
    virtual void OnPurchaseItem(KQITEM_TYPES type);
    // Every target finished (true without targets).
    virtual bool IsTargetFinished() const;
    virtual int32_t GetLeftPlayOnTimes() const;
    // The archive of an unfinished level. Parse is TryParse with its answer dropped.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
    // Restores the archive onto a runtime initialised for the same level and puts it in game.
    // A damaged archive (a part that is unreadable, does not fit the board or would break the
    // level later) is logged at error level and answers false with the runtime unchanged. Null
    // changes nothing and answers true.
    virtual bool TryParse(const Json::Value& value);
    // Stores the level for resuming, when the archive is enabled and an archiver is set.
    void StoreLevel() override;
    // The creation steps of Initialize.
    virtual bool CreateTargets();
    virtual bool CreateItems();
    virtual bool CreateCellMap();
    virtual bool CreateCellMapCtrl();
    virtual bool CreateInitGenObjects();
    virtual bool CreateOffboardManager();
    // The difficulty shift by the player's failures of the level.
    virtual int32_t CalcLevelDifficulty();
    // Writes the result into the progress record; whether it should be uploaded.
    virtual bool UpdateResultToUserData(bool success);
    virtual bool SyncUserDataToServer();
    virtual bool AdvanceCurrentLevel();
    // The name of the analytics level-end event.
    virtual std::string GetCurrentFlurryLevelID() const;

    // Play.
    // The player's swap: 0 accepted, 1 not switchable (also when no move is left in moves
    // mode), 2 swapped back. An accepted swap in moves mode costs a move.
    int32_t SwitchCell(const KQCELLINDEX& a, const KQCELLINDEX& b);
    // The first step after a swap for the presentation (the controller's Stablize; outside
    // hero mode it also clears the plus counts); each step gives the one after it.
    std::shared_ptr<KQCellMapStablizeStep> Stablize();
    std::shared_ptr<KQCellMapStablizeStep> GenerateStepInHeroMode();
    KQOBJECTS_SCORE_MODIFIED UpdateScoreModifyInHeroMode();
    std::shared_ptr<KQCellMapStablizeStep> GenerateExtraStep(bool isMove) override;
    KQOBJECTS_WITH_POS Shuffle();
    KQOBJECT_POSSIBLEMOVE FindOnePossibleMove(bool excludeGroveWrappables);
    bool IsPossibleMoveExist(bool excludeGroveWrappables) override;
    // The automatic move of the strategy; an unknown strategy is fatal "Invalid strategy".
    KQOBJECT_POSSIBLEMOVE FindNextPossibleMove(KQERASE_STRATEGY strategy);
    // Not failed, not in hero mode and not out of moves.
    bool CanCalculatorMove();
    // Latched once the targets are met, from level 5 on, outside boss and climber levels.
    bool IsInHeroMode() override;

    // Objects.
    std::shared_ptr<KQObject> GenerateNewObject(int32_t column) override;
    std::vector<KQOBJECT_TYPE> GetGenerateClimberTypes() override;
    std::vector<KQOBJECT_TYPE> GetValidClimberTypes() const override;
    // An off-board object created here is registered with the offboard manager.
    std::shared_ptr<KQObject> CreateObject(KQOBJECT_TYPE type) override;
    std::shared_ptr<KQObject> RestoreObject(const Json::Value& json) override;

    // Targets.
    bool FeedObjectToTarget(const std::shared_ptr<KQObject>& object) override;
    // False, feeding nothing, when any object is angry; else each is fed and true.
    bool FeedObjectCombToTarget(const KQObjectSet& objects);
    bool FeedPlusToTarget(int32_t n) override;
    bool IsObjectTypeTarget(KQOBJECT_TYPE type, bool climber) const override;
    bool IsIndirectTarget(KQOBJECT_TYPE type) const override;
    bool IsAllCollectTargetsFinished() const;
    const std::vector<std::shared_ptr<KQTarget>>& GetTargets() const override {
        return m_aCollectTargets;
    }

    // Score and stars.
    int32_t GetTotalTargetCollected() const;
    float GetTotalTargetValue() const;
    float GetUnitTargetValue() const override;
    int32_t GetTotalTargetPercentageValue() const;
    int32_t GetTotalScore() const;
    int32_t GetCurrentStar() const;
    std::vector<int32_t> GetScoreValueArray() const;

    // Time mode: the time left decreases by the frame time, never below 0.
    void Update(float seconds);
    // Sets the moves left and stores the level, when n differs.
    void SetLeftMoves(int32_t n) override;
    int32_t GetLeftMoves() const override { return m_iCurMoveLeft; }
    int32_t GetLevelDifficulty() const override;
    // Fatal "Must be boss level!" outside boss levels; passes the level to every kill-boss
    // target. True.
    bool SetBossFightLevel(KQBOSS_FIGHT_LEVEL level);
    int32_t GetBossFightLevel() const override { return m_iBossFightLv; }

    // Items in ascending item type.
    std::vector<std::shared_ptr<KQItem>> GetItems() const;
    std::shared_ptr<KQItem> GetItemByType(KQITEM_TYPES type) const;

    bool IsLastObstacleLevel() const;
    std::string GetLevelShowIDStr() const;
    std::string GetLevelBgImage() const;

    // Plain accessors.
    int32_t GetGameMode() const { return m_kLevelData.m_iMode; }
    int32_t GetGameType() const override { return m_kLevelData.m_iGameType; }
    float GetTotalSeconds() const { return static_cast<float>(m_kLevelData.m_iSeconds); }
    bool GetInGame() const { return m_bInGame; }
    bool GetShowBonusLevelReward() const { return m_bShowBonusLevelReward; }
    void ResetShowBonusLevelReward() { m_bShowBonusLevelReward = false; }
    void SetClimberFailed(bool failed) { m_bClimberFailed = failed; }
    bool IsClimberFailed() const { return m_bClimberFailed; }
    void SetShuffleFailed(bool failed) override { m_bShuffleFailed = failed; }
    bool IsShuffleFailed() const override { return m_bShuffleFailed; }
    bool IsFiveMovesHinted() const { return m_bFiveMovesHinted; }
    void SetFiveMovesHinted() { m_bFiveMovesHinted = true; }
    std::shared_ptr<KQCellMap> GetCellMap() const override { return m_pCellMap; }
    std::shared_ptr<KQCellMapController> GetCellMapController() const override {
        return m_pCellMapController;
    }
    const KQLevelData& GetLevelData() const override { return m_kLevelData; }
    // The objects beside the board; null before set-up.
    const KQOffboardManager* GetOffboardManager() const { return m_pOffboardManager.get(); }
    const LEVEL_TABLE_ENTRY* GetLevelEntry() const { return m_pLevelEntry; }
    const std::shared_ptr<KQUserDataBase>& GetUserData() const { return m_pUserData; }
    const std::shared_ptr<KQLevelLogic>& GetLevelLogic() const { return m_pLevelLogic; }
    // The level id of the row.
    int32_t GetLevelId() const;
    int32_t GetInitMoveCount() const override { return m_iInitMoveCount; }
    int32_t GetMoveUsed() const { return m_iCurMoveUsed; }
    float GetTimeLeft() const { return m_fTimeLeft; }
    void SetTimeLeft(float seconds) { m_fTimeLeft = seconds; }
    int32_t GetTotalTargetCount() const { return m_i1StarCollectTargetCount; }
    const KQLevelObjectGenProb& GetObjGenProb() const override { return m_aProb; }
    const RangeSelector& GetRangeSelector() const { return *m_rangeSelector; }
    const ProbSelector& GetProbSelector() const { return *m_probSelector; }
    bool IsBoosterUsed(KQBOOST_ITEM_TYPES type) const;
    bool IsBuyPreClamp() const { return m_bBuyPreClamp; }
    int32_t GetPlayOnTimes() const { return m_nPlayOnTimes; }
    // Boosters used on the board; the board view counts each tap with one.
    int32_t GetUseItemTimes() const { return m_nUseItemTimes; }
    void IncreaseUseItemTimes() { ++m_nUseItemTimes; }
    bool IsCurrentLevel() const { return m_bIsCurrentLevel; }
    void SetUpdateUserData(bool update) { m_bUpdateUserData = update; }
    void SetArchiveEnabled(bool enabled) { m_bArchiveEnabled = enabled; }

    // End of the game, results and purchases.
    bool IsGameEnded();
    bool IsFailed() const;
    std::string GetFailedReason() const;
    bool CanAskForHelp() const;
    bool EndGame(bool update);
    KQLEVEL_RESULT GetLevelResult() const { return m_lvResult; }
    // The result the dialogs after the level read; EndGame makes it, a restored level reads it.
    void SetLevelResult(const KQLEVEL_RESULT& result) { m_lvResult = result; }
    KQLEVEL_RESULT CreateLevelResult();
    std::vector<COLLECT_TARGET_INFO> GetCollectTargets() const override;
    bool PurchaseExtraMove();
    bool PurchaseSaveClimber();
    int32_t GetAdjustedPlus5MovesPrice(int32_t basePrice);
    void AddPlayOnTimes(bool climber);
    void EraseClimbersInDanger();
    bool RestoreGame(KQLevelArchiver* archiver);
    void LogEventAfter5Move(bool bought, int32_t price);
    KQLevelItemUseInfo GetLevelItemUseInfo() const;

protected:
    std::shared_ptr<KQLevelRuntime> SharedThis();

    // The start of a game that every kind of level shares: in game, kept by the archiver
    // (may be null), the sync indicator hidden and the level's begin recorded.
    void DoWhenGameStart(KQLevelArchiver* archiver);
    // Boss levels pay the chosen fight level (false when that fails); the moves, seconds and
    // step counters start again.
    bool SetupNewGame();
    // CreateItems asks, for the item table row at the index: whether the level offers the
    // item, and the item as the level holds it (the base: the row's count of the level row
    // is not 0, and the item itself).
    virtual bool IsItemAvailable(size_t index) const;
    virtual std::shared_ptr<KQItem> WrapItem(std::shared_ptr<KQItem> item, size_t index) const;
    // The merchandise row's price of the name (after the pricing scripts); 0, logged, without
    // the row.
    static int32_t GetMerchandisePrice(const char* name);
    // "15s" in time mode, else "five_moves".
    const char* OutOfMoveMerchandiseName() const;

private:
    // Archive (KQLevelRuntimeArchive.cpp): the archived members, each with how it is
    // written, checked and read; and the board's part, restored first.
    struct ArchiveForm;
    bool RestoreBoard(const Json::Value& value);
    // Set-up (KQLevelRuntime.cpp).
    void PlaceInitialObjects();
    std::shared_ptr<KQObject> CreateRandomInitialObject(int32_t x, int32_t y);
    void ApplyPreLevelBoosts();
    void InsertBooms(int32_t n);
    // Play (KQLevelRuntimePlay.cpp).
    void RegisterOffboardObject(const std::shared_ptr<KQObject>& object);
    // Moves or time used up: the end test's first half.
    bool IsMoveOrTimeUsedUp() const;

    // End records (KQLevelRuntimeEnd.cpp).
    // The paid flag of the player's world progress record.
    bool IsPaidPlayer() const;
    void LogLevelEndEvent(bool wasCurrentLevel);
    void LogLifeExhaustedEvent(bool success);
    void RecordLevelEnd(bool success, bool wasCurrentLevel);
    void LogEndLevelBIEvent();

    // Purchases (KQLevelRuntimePurchase.cpp).
    struct PlayOnPurchase {
        int32_t price;
        const char* merchandiseName;
        const char* notEnoughCrystalMessage;
        const char* serverLogName;
        bool climber;
    };
    bool PurchasePlayOn(const PlayOnPurchase& purchase);

    std::shared_ptr<KQLevelLogic> m_pLevelLogic;
    KQLEVEL_RESULT m_lvResult;
    std::shared_ptr<KQUserDataBase> m_pUserData;
    const LEVEL_TABLE_ENTRY* m_pLevelEntry = nullptr;
    KQBOSS_FIGHT_LEVEL m_iBossFightLv = KQBOSS_FIGHT_LEVEL_0;
    std::vector<std::deque<KQINITIAL_GEN_OBJECT>> m_aInitialGenObjs;
    std::unique_ptr<KQOffboardManager> m_pOffboardManager;
    std::shared_ptr<KQCellMap> m_pCellMap;
    std::shared_ptr<KQCellMapController> m_pCellMapController;
    std::vector<std::shared_ptr<KQTarget>> m_aCollectTargets;
    KQLevelData m_kLevelData;
    int32_t m_i1StarCollectTargetCount = 0;
    std::shared_ptr<RangeSelector> m_rangeSelector;
    std::shared_ptr<ProbSelector> m_probSelector;
    int32_t m_iInitMoveCount = 1;
    int32_t m_iCurMoveLeft = 0;
    int32_t m_iCurMoveUsed = 0;
    float m_fTimeLeft = 0;
    bool m_bIsHeroMode = false;
    KQLevelObjectGenProb m_aProb;
    std::map<KQITEM_TYPES, std::shared_ptr<KQItem>> m_mapItems;
    std::array<bool, 5> m_aBoosterUsed{};
    bool m_bBuyPreClamp = false;
    int32_t m_nPlayOnTimes = 0;
    int32_t m_nBuyFiveMoveTimes = 0;
    int32_t m_nSaveClimberTimes = 0;
    int32_t m_nUseItemTimes = 0;
    int32_t m_nWinMoves = 0;
    bool m_bIsCurrentLevel = false;
    KQLevelArchiver* m_pLevelArchiver = nullptr;
    bool m_bArchiveEnabled = true;
    bool m_bClimberFailed = false;
    bool m_bInGame = false;
    bool m_bShowBonusLevelReward = false;
    bool m_bIsPurchaseInThisLevel = false;
    bool m_bUpdateUserData = true;
    int32_t m_iDifficulty = 0;
    bool m_bEnableDifficulty = true;
    bool m_bFiveMovesHinted = false;
    bool m_bShuffleFailed = false;
};
