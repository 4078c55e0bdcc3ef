// The presentation's boosters on the views: the bar's selection, the cursor, the dimmed
// background and the running sparkles while a booster waits for its cell, each booster's own
// effect and sound, and the bar's move hints.
#include <algorithm>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemUseResult.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/KQAnimationViews.h"
#include "Classes/View/Level/KQBackgroundLayer.h"
#include "Classes/View/Level/KQItemLayer.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "engine/actions/Delay.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveFromParent.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleBatch.h"

namespace {

constexpr int kEffectZ = 10000;
// With 128 units to a cell, 3328 is 26 cells, which over 3.9 seconds makes 0.15 seconds a cell.
constexpr float kRowTravel = 3328;
constexpr float kRowTravelSeconds = 3.9f;

// Without a view manager of this class, or without a background layer, the call does nothing.
void MaskBackground(bool on) {
    const auto manager = std::dynamic_pointer_cast<KQViewManagerImpl>(KQViewManager::GetInstance());
    if (KQBackgroundLayer* background = manager ? manager->GetBackgroundLayer() : nullptr) {
        background->MaskBackground(on);
    }
}

// The sound of each booster type (KQITEM_TYPES).
const char* ItemSound(int32_t type) {
    // Indexed by the type's own value, so the order here has to follow the enum.
    static constexpr const char* kSounds[] = {"item_one", "item_row", "item_class", "item+1",
                                              "item_heal"};
    // A type outside 0 to 4 gives null, which PlayItemEffect takes as no sound.
    return type >= 0 && type < 5 ? kSounds[type] : nullptr;
}

}  // namespace

void KQAnimationViews::UseItem(int32_t cell, std::shared_ptr<KQItem> item) {
    if (m_pItemLayer) {
        m_pItemLayer->UseItem();
    }
    // The item is moved out here, so it must not be read after this call.
    KQAnimation::UseItem(cell, std::move(item));
}

void KQAnimationViews::UpdateItemBar() {
    if (m_pItemLayer) {
        m_pItemLayer->UpdateState();
    }
}

void KQAnimationViews::ShowItemSelection(bool selected) {
    engine::ParticleBatch* runners = m_pMapLayer ? m_pMapLayer->m_pBorderRunnerBatch : nullptr;
    MaskBackground(selected);
    if (selected) {
        if (runners) {
            // Drops an earlier wait first, so selecting twice in quick succession leaves one
            // delayed Show.
            runners->stopAllActions();
            runners->runAction(
                engine::Sequence::create({engine::Delay::create(0.2f), engine::Show::create()}));
        }
        if (m_pUseItemCursor) {
            m_pUseItemCursor->setVisible(true);
            PlayCCBAnimation(m_pUseItemCursor, "Appear", 0);
        }
        return;
    }
    if (runners) {
        // Cancels a Show still inside its 0.2 second delay; otherwise a quick deselection would
        // hide the sparkles and the action would bring them back.
        runners->stopAllActions();
        runners->setVisible(false);
    }
    // LevelStart leaves the cursor hidden, so clearing a selection that was never made plays
    // nothing.
    if (m_pUseItemCursor && m_pUseItemCursor->isVisible()) {
        PlayCCBAnimation(m_pUseItemCursor, "Disappear", 0);
    }
}

// Returns the length of "Appear" for the caller's timer, or 0 when the file gives no node. The map
// layer must exist; PlayItemEffect checks it.
float KQAnimationViews::AddItemNode(const char* file, int32_t cell) {
    KQCCBAnimNode* node = KQCCBAnimNode::CreateWithCache(file, true);
    if (!node) {
        return 0;
    }
    node->setScale(2);
    node->setPosition(Center(cell));
    m_pMapLayer->GetBoardNode()->addChild(node, kEffectZ);
    PlayCCBAnimation(node, "Appear", 0);
    return GetCCBAnimationLength(node, "Appear");
}

void KQAnimationViews::PlayRowEraser(int32_t cell) {
    KQCCBAnimNode* roller = KQCCBAnimNode::CreateWithCache("gfx/item_gunshi.ccbi", true);
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!roller || !scene) {
        return;
    }
    roller->stopAllActions();
    roller->setScale(0.5f);
    // The holder carries the travel and the removal, while the roller under it runs its own
    // timeline and leaves the scene together with it.
    engine::Node* holder = engine::Node::create();
    holder->addChild(roller);
    scene->addChild(holder, kEffectZ);
    engine::Layer* board = m_pMapLayer->GetBoardNode();
    const engine::Point center = Center(cell);
    const float appear = GetCCBAnimationLength(roller, "Appear");
    engine::Action* travel = nullptr;
    if (KQVersionConfig::Config().m_fRowDelayFactor != 0) {
        // Taking off the cell's own column puts the start 3.5 cells left of column 0 for any cell
        // of the row. Cell 19 is in column 3, so it goes back 6.5 * 128 = 832 units.
        const engine::Point start = {center.x - (static_cast<float>(cell % 8) + 3.5f) * 128,
                                     center.y};
        const engine::Point startInWorld = board->toWorld(start);
        const engine::Point endInWorld = board->toWorld(start + engine::Point{kRowTravel, 0});
        holder->setPosition(startInWorld);
        // The holder hangs in the scene, not on the board, so the travel is the difference of two
        // world points and follows the board's scale.
        travel = engine::MoveBy::create(kRowTravelSeconds, endInWorld - startInWorld);
    } else {
        holder->setPosition(board->toWorld({KQMapLayer::kBoardUnits / 2, center.y}));
        // Together with the 0.2 seconds in the sequence below, the holder stays for the length of
        // "Appear": 1.5 gives 1.3 + 0.2. The floor of 0 covers a shorter timeline.
        travel = engine::Delay::create(std::max(0.0f, appear - 0.2f));
    }
    PlayCCBAnimation(roller, "Appear", 0);
    holder->runAction(engine::Sequence::create(
        {travel, engine::Delay::create(0.2f), engine::RemoveFromParent::create()}));
}

void KQAnimationViews::PlayItemEffect(const KQItemUseResult& result, int32_t cell) {
    if (m_pMapLayer) {
        switch (result.m_iItemType) {
            case KQITEM_ERASE_CELL:
                AddItemNode("gfx/item_jiazi.ccbi", cell);
                // A fixed time; the length that AddItemNode returns is not used here.
                m_fTimer = 0.5f;
                break;
            case KQITEM_ERASE_ROW:
                PlayRowEraser(cell);
                break;
            case KQITEM_ERASE_TYPE:
                AddItemNode("gfx/item_mobang.ccbi", cell);
                m_fTimer = 1;
                break;
            case KQITEM_MAKE_HAPPY:
                for (const KQOBJECT_WITH_POS& object : result.m_aObjects) {
                    // Each pass overwrites the timer, so the last object's length stays. An empty
                    // list leaves the timer as it was.
                    m_fTimer =
                        AddItemNode("gfx/item_hua.ccbi", object.m_kPos.x + 8 * object.m_kPos.y);
                }
                break;
            default:
                break;
        }
    }
    // Outside the map layer check, so the sound plays without a board view too.
    if (const char* sound = ItemSound(result.m_iItemType)) {
        KQAudioManager::PlaySoundFile(sound, 0);
    }
}

void KQAnimationViews::HintUseItem() {
    if (m_pItemLayer) {
        m_pItemLayer->HintUseItem();
    }
}

void KQAnimationViews::HintFiveMoves() {
    if (m_pItemLayer) {
        m_pItemLayer->HintFiveMoves();
    }
}

void KQAnimationViews::HintNotEnoughMoves() {
    if (m_pItemLayer) {
        m_pItemLayer->HintNotEnoughMoves();
    }
}
