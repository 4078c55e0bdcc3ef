/*
 * Offers a boss level at three strengths and starts the chosen one. InitByLevel must succeed
 * before the dialog is pushed, as it sets the level id that both buttons use later. onPlay closes
 * the dialog, reads the fight level from the sender's tag and then goes to the level or to the
 * fruit store. onClose leads back to the world map, and the back key takes the same path.
 */
#include "Classes/View/WorldMap/KQBossStartLayer.h"

#include <memory>

#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

KQBossStartLayer::KQBossStartLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQBossStartLayer::onClose);
    SetControlSelector("onPlay", &KQBossStartLayer::onPlay);
}

void KQBossStartLayer::AfterCreate() {
    setKeypadEnabled(true);
}

void KQBossStartLayer::OnLoad() {
    setVisible(true);
}

bool KQBossStartLayer::InitByLevel(int32_t levelId) {
    // Stored before the lookup, so GetLevelId returns the requested id even when this fails.
    m_iLevelId = levelId;
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQLevelLogic> logic = runtime ? runtime->GetLevelLogic() : nullptr;
    m_pLevelEntry = logic ? logic->GetLevelEntry(levelId) : nullptr;
    if (!m_pLevelEntry) {
        QorLog(0, "Can not get level entry by id: %d", levelId);
        return false;
    }
    QOR_REQUIRE(m_pLevelEntry->m_iLevelType == KQLEVEL_TYPE_BOSS,
                "Only normal BOSS level goes here!");
    const int32_t cost = m_pLevelEntry->m_iFruitCost;
    GetNodeHelper().SetLabelText("m_pPrice1", NumberWithThousandSep(cost));
    // The second paid fight level costs twice the row's price: a cost of 1500 shows 1500 and 3000,
    // each with thousand separators.
    GetNodeHelper().SetLabelText("m_pPrice2", NumberWithThousandSep(cost * 2));
    return true;
}

void KQBossStartLayer::onPlay(engine::Node* sender) {
    // Closed before the start: the fruit store or the level takes the screen.
    const engine::Rc<KQBossStartLayer> keep(this);
    // Read before the close, which may detach the dialog from its parent; the fruit store is
    // pushed with this node.
    engine::Node* host = parent();
    // A null sender still goes through the close but starts nothing, since the fight level comes
    // from its tag.
    if (!KQCloseTopDialog(*this, sender) || !sender) {
        return;
    }
    const auto fight = static_cast<KQBOSS_FIGHT_LEVEL>(sender->tag());
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    if (!runtime) {
        return;
    }
    if (runtime->GetLevelLogic()->CanUseBossFightLevel(m_iLevelId, fight)) {
        runtime->StartBossLevelByID(m_iLevelId, fight);
    } else if (GameBaseScene* scene = CurrentScene()) {
        scene->pushDialog(kFruitStoreFile, host);
    }
}

void KQBossStartLayer::onClose(engine::Node* sender) {
    // When the close is refused the map is not entered, so a press at the wrong moment changes
    // nothing.
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    if (const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance()) {
        view->EnterWorldMap(m_iLevelId, false, false);
    }
}

void KQBossStartLayer::onBackKey() {
    onClose(nullptr);
}

void KQBossStartLayer::AutoTest() {
    if (!CanOperate(true)) {
        return;
    }
    // onPlay needs a sender with a tag, so a bare node takes the place of the free button and the
    // test runs the same path as a real press.
    engine::Node* freeStart = engine::Node::create();
    freeStart->setTag(KQBOSS_FIGHT_LEVEL_0);
    onPlay(freeStart);
}
