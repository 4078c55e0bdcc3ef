/*
 * Builds and maintains the nodes that draw one board cell: the tile, an overlay for its type, a
 * trap when frozen and an exit arrow when collectible. Initialize must run first, because it
 * stores the map layer, cell number and model cell that the other methods read. The view holds its
 * own reference to the tile, overlay, trap and arrow, apart from any parent's, and gives it up in
 * the destructor or when a node is replaced or erased. The nodes are only created and placed here;
 * Initialize does not add them to a parent.
 */
#include "KQCellView.h"

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQCustomActions.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "engine/actions/Delay.h"
#include "engine/actions/RemoveFromParent.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/SceneReader.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr float kArrowDrop = 115.2f;
constexpr float kArrowScale = 2;
constexpr int kSoilParticleZ = 199;
constexpr float kSoilSoundInterval = 0.02f;

// Takes the node off its parent and drops the view's reference.
template <class T>
void Drop(T*& node) {
    // The pointer is taken by reference and cleared, so dropping the same member again does
    // nothing.
    if (node) {
        node->removeFromParent();
        node->release();
        node = nullptr;
    }
}

// Adds the reference that Drop later releases; null passes through, so a failed load can be tested
// afterwards.
template <class T>
T* Kept(T* node) {
    if (node) {
        node->retain();
    }
    return node;
}

}  // namespace

std::shared_ptr<KQCellView> KQCellView::Create() {
    return std::shared_ptr<KQCellView>(new KQCellView());
}

KQCellView::~KQCellView() {
    Drop(m_pTile);
    Drop(m_pGrassNode);
    Drop(m_pTrap);
    Drop(m_pExitArrow);
}

bool KQCellView::Initialize(int32_t cellNumber, KQMapLayer* mapLayer,
                            std::shared_ptr<KQCell> cell) {
    m_iCellNumber = cellNumber;
    m_pMapLayer = mapLayer;
    m_pCell = std::move(cell);
    const engine::Point centre = m_pMapLayer->GetCellCenter(cellNumber);

    // Row plus column parity gives a chequered board: cell 9 is 1 + 1 = 2, even, and gets
    // block1.png, while cell 8 is 0 + 1 = 1 and gets block2.png.
    const bool even = (cellNumber % 8 + cellNumber / 8) % 2 == 0;
    const std::string frame = std::string("cellmap.plist/") + (even ? "block1.png" : "block2.png");
    m_pTile = Kept(engine::Sprite::createWithFrame(frame));
    if (!m_pTile) {
        QOR_CONTEXT().print_current_val(frame, "szImageFile");
        AbortWithError("sprite file is null...");
    }
    const engine::Size size = m_pTile->contentSize();
    // Each axis is scaled separately, so the tile fills the cell exactly whatever the size of its
    // image.
    m_pTile->setScale(KQMapLayer::kCellUnits / size.width, KQMapLayer::kCellUnits / size.height);
    m_pTile->setPosition(centre);

    // A cell that is not part of the board keeps a hidden tile and gets no overlay, trap or arrow.
    if (!m_pCell || m_pCell->GetCellType() == KQCELL_TYPE_NONE) {
        m_pTile->setVisible(false);
        return true;
    }
    SetGrassNode(m_pCell->GetCellType());
    if (m_pCell->IsFrozen()) {
        m_pTrap = Kept(engine::Sprite::create("xianjing.png"));
        if (m_pTrap) {
            m_pTrap->setPosition(centre);
        }
    }
    if (m_pCell->IsCollectible()) {
        Drop(m_pExitArrow);
        engine::SceneReader reader;
        m_pExitArrow = Kept(reader.readFile("gfx/arrow.ccbi", nullptr, {}));
        if (m_pExitArrow) {
            // The arrow sits 115.2 units from the cell's centre along y: a centre at y 500 puts it
            // at 384.8.
            m_pExitArrow->setPosition({centre.x, centre.y - kArrowDrop});
            m_pExitArrow->setScale(kArrowScale, kArrowScale);
        }
    }
    return true;
}

void KQCellView::SetGrassNode(int32_t cellType) {
    Drop(m_pGrassNode);
    // The track is a child of the overlay and carries no reference of its own, so it is only
    // forgotten here, never released.
    m_pTrack = nullptr;
    switch (cellType) {
        case KQCELL_TYPE_GRASS:
            m_pGrassNode = KQCCBCache::LoadCCB("gfx/grass.ccbi");
            break;
        case KQCELL_TYPE_ANGRY_FLOOR:
            m_pGrassNode = KQCCBCache::LoadCCB("gfx/mud.ccbi");
            break;
        case KQCELL_TYPE_SOIL:
            m_pGrassNode = KQCCBCache::LoadCCB("gfx/soil.ccbi");
            PlayCCBAnimation(m_pGrassNode, "Appear", 0);
            break;
        case KQCELL_TYPE_GROVE:
            m_pGrassNode = KQCCBCache::LoadCCB("gfx/grove.ccbi");
            break;
        case KQCELL_TYPE_CONVEYOR:
            // The track goes inside a plain node, and UpdateConveyorNode turns that outer node
            // while the animation plays on the track inside it.
            m_pGrassNode = engine::Node::create();
            m_pTrack = KQCCBCache::LoadCCB("gfx/track.ccbi");
            m_pGrassNode->addChild(m_pTrack);
            break;
        default:
            // Other types have no overlay; returning here leaves the pointer null, which
            // UpdateConveyorNode and EraseSoilNode both accept.
            return;
    }
    m_pGrassNode->retain();
    m_pGrassNode->setPosition(m_pMapLayer->GetCellCenter(m_iCellNumber));
    if (m_pTrack) {
        UpdateConveyorNode();
    }
}

void KQCellView::UpdateConveyorNode() {
    if (!m_pCell || !m_pCell->IsConveyor() || !m_pGrassNode || !m_pTrack) {
        return;
    }
    const int32_t corner = m_pCell->GetCornerConveyorRotation();
    float rotation = 0;
    // A positive corner value takes precedence over the direction. It picks one of two animations
    // and a rotation: corner 3 plays "cornerFlipX" at 270 degrees, corner 4 plays "corner" at 90,
    // and corners 6 and 8 stay at 0. Straight pieces are only rotated, from 0 by default through
    // 90 for down and 180 for left to 270 for up.
    if (corner > 0) {
        const bool flipped = corner == 2 || corner == 3 || corner == 5 || corner == 8;
        PlayCCBAnimation(m_pTrack, flipped ? "cornerFlipX" : "corner", 0);
        switch (corner) {
            case 1:
            case 3:
                rotation = 270;
                break;
            case 2:
            case 4:
                rotation = 90;
                break;
            case 5:
            case 7:
                rotation = 180;
                break;
            default:
                rotation = 0;
                break;
        }
    } else {
        switch (m_pCell->GetConveyorDir()) {
            case KQDIRECTION_DOWN:
                rotation = 90;
                break;
            case KQDIRECTION_LEFT:
                rotation = 180;
                break;
            case KQDIRECTION_UP:
                rotation = 270;
                break;
            default:
                rotation = 0;
                break;
        }
    }
    m_pGrassNode->setRotation(rotation);
}

void KQCellView::EraseSoilNode(float delay) {
    if (!m_pGrassNode) {
        return;
    }
    engine::Node* overlay = m_pGrassNode;
    engine::Node* parent = overlay->parent();
    // The overlay moves into a temporary holder at the same z order, so that removing the holder
    // at the end takes the overlay with it. The view's own reference keeps the overlay alive while
    // it is between parents.
    engine::Node* holder = engine::Node::create();
    if (parent) {
        parent->addChild(holder, overlay->zOrder());
        overlay->removeFromParent(false);
    }
    holder->addChild(overlay);
    engine::ParticleSystem* dust =
        KQParticleMan::LoadParticle("gfx/soildis.ccbi", nullptr, overlay->position(), true);
    if (dust) {
        dust->setZOrder(kSoilParticleZ);
    }
    std::vector<engine::Action*> steps = {engine::Delay::create(delay)};
    engine::Node* target = parent ? parent : holder;
    // With a "disappear" animation the holder waits for its full length before being removed: a
    // delay of 0.3 s and an animation of 0.5 s keep it for at least 0.8 s. Without one it goes
    // right after the sound and dust, which is why the dust plays under the old parent when there
    // is one.
    if (HasCCBAnimation(overlay, "disappear")) {
        if (dust) {
            steps.push_back(KQPlayParticle::create(target, dust));
        }
        steps.push_back(KQPlayCCBAnimation::create(overlay, "disappear"));
        steps.push_back(KQPlaySound::create("soil", kSoilSoundInterval));
        steps.push_back(engine::Delay::create(GetCCBAnimationLength(overlay, "disappear")));
    } else {
        steps.push_back(KQPlaySound::create("soil", kSoilSoundInterval));
        if (dust) {
            steps.push_back(KQPlayParticle::create(target, dust));
        }
    }
    steps.push_back(engine::RemoveFromParent::create());
    holder->runAction(engine::Sequence::create(steps));
    // The holder now keeps the overlay alive until the sequence ends. Clearing both pointers lets
    // the cell take a new overlay meanwhile without disturbing the one that is fading.
    m_pGrassNode->release();
    m_pGrassNode = nullptr;
    m_pTrack = nullptr;
}

// Gives up only the view's reference; unlike Drop, it does not take the trap off its parent, so a
// trap that was added to one stays there.
void KQCellView::RemoveSpriteIce() {
    if (m_pTrap) {
        m_pTrap->release();
        m_pTrap = nullptr;
    }
}
