/*
 * Builds the eight by eight board as scene nodes and turns one finger's touches into press,
 * release, swap and item requests. Building goes in a fixed order: old views are cleared, one cell
 * view per cell is stored in number order, and only then come the back tiles, which ask those
 * views which cells are playable, and the outline with its sparkles. Touches pass from a screen
 * point to a cell number, then through the dialog, tutorial and cell checks, and reach the
 * presentation as requests. The pressed cell and the tracked touch are set together on a press and
 * reset together, and drags are ignored while they are unset.
 */
#include "KQMapLayer.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Ports/IGameScene.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQEdgeFinder.h"
#include "Classes/View/Level/KQLevelViewClasses.h"
#include "Classes/View/Level/KQObjectView.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/particles/ParticleBatch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kCellBatchCapacity = 128;
// Two layers of order are at work. Back tiles and cell tiles are sorted inside the cell batch,
// which itself sits at 0 in the board node. The other values are orders in the board node, where
// object views take 100 to 107 for rows 0 to 7, so ground overlays and exit arrows draw below the
// objects, traps and sparkles above them.
constexpr int kBackTileZ = 9;
constexpr int kCellTileZ = 10;
constexpr int kGroundZ = 11;
constexpr int kExitArrowZ = 12;
constexpr int kTrapZ = 300;
constexpr int kSparkleZ = 10000;
constexpr unsigned kSparkleRepeats = 16777215;
// The outline runs this far outside the cell borders, in board units.
constexpr float kBorderOutset = 23;
// Half a cell of 128 units, the distance from a cell's centre to its border. The next constant is
// this plus the outset: 64 + 23 = 87.
constexpr float kBorderAlong = 64;
constexpr float kBorderAcross = 87;
// Seconds per board unit of the still and the running sparkles' walk.
constexpr float kStillSecondsPerUnit = 0.01f;
constexpr float kRunnerSecondsPerUnit = 0.004f;
constexpr float kRunnerSpacingSeconds = 3;
// Both factors are shares of the cell's width on the screen. The one for the release is smaller,
// so a short flick that did not swap while moving can still swap when the finger lifts.
constexpr float kMoveFactor = 0.15f;
constexpr float kReleaseFactor = 0.06f;

// One corner tile in two forms: a frame to be turned by halfTurns times 180 degrees, or a frame
// already drawn in its final direction and shown unturned. The build configuration picks the form
// for the whole board.
struct BackTileFrame {
    const char* rotatedFrame;
    float halfTurns;
    const char* preRotatedFrame;
};

// By the mask of valid cells around a corner point: 8 above left, 4 above right, 2 below
// left, 1 below right.
constexpr BackTileFrame kBackTiles[16] = {
    {"", 0, ""},
    {"back1.png", 1.0f, "back1_1.png"},
    {"back1.png", 1.5f, "back1_2.png"},
    {"back2.png", 1.0f, "back2_3.png"},
    {"back1.png", 0.5f, "back1_4.png"},
    {"back2.png", 0.5f, "back2_2.png"},
    {"back2x.png", 0, "back2x_1.png"},
    {"back3.png", 0, "back3_1.png"},
    {"back1.png", 0, "back1_3.png"},
    {"back2x.png", 0.5f, "back2x_2.png"},
    {"back2.png", 1.5f, "back2_4.png"},
    {"back3.png", 0.5f, "back3_2.png"},
    {"back2.png", 0, "back2_1.png"},
    {"back3.png", 1.5f, "back3_4.png"},
    {"back3.png", 1.0f, "back3_3.png"},
    {"back4.png", 0, "back4.png"},
};

void Paint(engine::Sprite* sprite, const KQColor4B& colour) {
    sprite->setColor({colour.r, colour.g, colour.b});
    sprite->setOpacity(colour.a);
}

// Scales the sprite to a cell, times the factor.
void FitToCell(engine::Sprite* sprite, float factor) {
    // Width and height are scaled separately, so a frame that is not square is stretched to the
    // square cell. A sprite without a size keeps its scale, which avoids a division by zero.
    const engine::Size size = sprite->contentSize();
    if (size.width > 0 && size.height > 0) {
        sprite->setScale(KQMapLayer::kCellUnits / size.width * factor,
                         KQMapLayer::kCellUnits / size.height * factor);
    }
}

// The look of the sparkles draws from its own numbers, never from the board's.
std::minstd_rand& Sparkles() {
    // Default seeded, so each thread draws the same series from its start. A draw here does not
    // shift the random numbers of the game logic.
    thread_local std::minstd_rand generator;
    return generator;
}

// Division rounding down instead of toward zero, for a positive divisor. With divisor 8, -1 gives
// 0 in C++ and is corrected to -1, while -8 divides evenly and stays -1.
int32_t FloorDiv(int32_t value, int32_t divisor) {
    const int32_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Null while there is no runtime or no presentation, so callers test the result before each use.
KQAnimation* Animation() {
    auto runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetAnimation().get() : nullptr;
}

KQIntroManager* IntroManager() {
    auto runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetIntroManager().get() : nullptr;
}

std::shared_ptr<KQLevelRuntime> CurrentLevel() {
    auto runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetCurrentLevel() : nullptr;
}

// False without a runtime or a current scene, so a missing scene does not block touches.
bool DialogOnTop() {
    auto runtime = KQGameRuntime::GetInstance();
    IGameScene* scene = runtime ? runtime->GetCurrentScene() : nullptr;
    return scene && scene->getTopDialog() != nullptr;
}

// A walk along the closed polyline from its first point, each move lasting its length times
// the seconds per unit; null for fewer than two points.
engine::Sequence* WalkAlong(const std::vector<engine::Point>& line, float secondsPerUnit) {
    std::vector<engine::Action*> moves;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const engine::Point from = line[i];
        // The remainder joins the last point to the first, so a line of four points gives four
        // moves and the walk ends where it began. That lets it be repeated without a jump.
        const engine::Point to = line[(i + 1) % line.size()];
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        moves.push_back(engine::MoveTo::create(length * secondsPerUnit, to));
    }
    return moves.empty() ? nullptr : engine::Sequence::create(moves);
}

// Loads a sparkle at the line's start into the batch, walking the line from the given
// offset in seconds.
engine::ParticleSystem* AddSparkle(engine::ParticleBatch* batch, const char* file,
                                   const std::vector<engine::Point>& line,
                                   const engine::Sequence& walk, float offset) {
    // The line must hold at least one point, as its first is read here without a check. When the
    // particle file cannot be loaded, the batch is left as it was.
    engine::ParticleSystem* sparkle = KQParticleMan::LoadParticle(file, nullptr, line[0], false);
    if (!sparkle) {
        return nullptr;
    }
    batch->setTexture(sparkle->texture());
    batch->addChild(sparkle);
    sparkle->setPositionType(engine::ParticlePositionType::Relative);
    // Each sparkle runs its own clone of the walk, because the same walk serves all sparkles of a
    // line and each stands at another offset.
    engine::Action* repeat =
        sparkle->runAction(engine::Repeat::create(walk.clone(), kSparkleRepeats));
    repeat->step(0);
    // Moves the walk ahead by the offset at once, which spreads the sparkles along the line
    // instead of starting them all at its first point.
    repeat->step(offset);
    return sparkle;
}

}  // namespace

// The fixed y is read from the configuration once, here. The centred placement reads its offsets
// again at each call, so a later change of the configuration would reach only that one.
KQMapLayer::KQMapLayer()
    : m_fFixedY(KQVersionConfig::Config().m_fMapPositionY), m_kProjector(this) {}

KQMapLayer::~KQMapLayer() = default;

bool KQMapLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setContentSize({MAP_VIEW_WIDTH, MAP_VIEW_HEIGHT});
    m_pBoardNode = engine::Layer::create();
    // Children of this node are placed in 1024 by 1024 board units, and this scale alone brings
    // them to the view size. The anchor at the bottom left keeps the board's origin on the layer's
    // origin.
    m_pBoardNode->setScale(MAP_VIEW_WIDTH / kBoardUnits, MAP_VIEW_HEIGHT / kBoardUnits);
    m_pBoardNode->setAnchor({0, 0});
    addChild(m_pBoardNode);
    m_pCellBatch = engine::SpriteBatch::create("cellmap.png", kCellBatchCapacity);
    if (m_pCellBatch) {
        m_pBoardNode->addChild(m_pCellBatch, 0);
    } else {
        QorLog(2, "KQMapLayer: the board's sprite sheet cellmap.png is missing");
    }
    m_pBorderStarBatch = nullptr;
    m_pBorderRunnerBatch = nullptr;
    m_iPressedCell = -1;
    m_pTrackedTouch = nullptr;
    m_bCanOperate = true;
    setTouchEnabled(true);
    return true;
}

void KQMapLayer::registerWithTouchDispatcher() {
    addTouchHandler(0, true);
}

engine::Mat4 KQMapLayer::transformToParent() const {
    // The matrix is rebuilt on demand. A tilt changed without raising the dirty flag does not show
    // up here, as the old matrix is used again.
    if (m_kProjector.m_bDirty) {
        m_kProjector.UpdateMatrix();
    }
    return m_kProjector.GetMatrix() * engine::Layer::transformToParent();
}

bool KQMapLayer::CreateMap(std::shared_ptr<const KQCellMap> cellMap) {
    // The map is read without a null check further down, so callers must pass a real one. Clearing
    // does not touch this pointer, so the order of these two lines is free.
    m_pCellMap = std::move(cellMap);
    ClearMap();
    const KQGameConfig& config = kq_GetViewConfig();
    for (int32_t row = 0; row < kBoardSize; ++row) {
        for (int32_t column = 0; column < kBoardSize; ++column) {
            const int32_t n = column + row * kBoardSize;
            auto view = KQCellView::Create();
            view->Initialize(n, this, m_pCellMap->GetCell(column, row));
            // Cells are visited row by row, so a view's place in the list equals its cell number.
            // Lookups by number index the list directly and depend on this order.
            m_kCellViews.push_back(view);

            engine::Sprite* tile = view->GetTile();
            // A checkerboard: cell 0 has the even sum 0 and takes colour 1, its neighbour cell 1
            // takes colour 0. The hero recolouring repeats this parity rule, so both must change
            // together.
            Paint(tile, config.GetCellColors()[(column + row) % 2 == 0 ? 1 : 0]);
            FitToCell(tile, config.GetCellViewScale());
            if (m_pCellBatch) {
                m_pCellBatch->addChild(tile, kCellTileZ);
            }
            if (view->GetTrap()) {
                m_pBoardNode->addChild(view->GetTrap(), kTrapZ);
            }
            if (view->GetGrassNode()) {
                m_pBoardNode->addChild(view->GetGrassNode(), kGroundZ);
            }
            if (view->GetExitArrow()) {
                m_pBoardNode->addChild(view->GetExitArrow(), kExitArrowZ);
            }
            if (std::shared_ptr<KQObject> object = m_pCellMap->GetObjectPtr(column, row)) {
                view->SetObjectView(AddObjectView(n, object));
            }
        }
    }
    // This must follow the loop, since the corner masks are worked out from the finished cell
    // views. Run earlier, cells without a view would count as not playable.
    CreateBack();
    CreateEdge(m_pCellMap);
    return true;
}

std::shared_ptr<KQObjectView> KQMapLayer::AddObjectView(int32_t cell,
                                                        std::shared_ptr<KQObject> object) {
    auto view = KQObjectView::Create();
    view->Initialize(this, std::move(object));
    view->GetRoot()->setPosition(GetCellCenter(cell));
    // The row as the C division gives it: a cell above the board (below 0) draws in row 0's
    // z-order.
    m_pBoardNode->addChild(view->GetRoot(), GetZOrderAtRow(cell / kBoardSize));
    return view;
}

void KQMapLayer::ClearMap() {
    // Object views are taken off the scene while the cell views still lead to them; once the list
    // of cell views is emptied, that way to their root nodes is gone.
    for (const auto& view : m_kCellViews) {
        if (const auto& objectView = view->GetObjectView()) {
            objectView->GetRoot()->removeFromParent();
        }
        view->SetObjectView(nullptr);
    }
    for (engine::Sprite* tile : m_kBackTiles) {
        tile->removeFromParent();
    }
    m_kBackTiles.clear();
    m_kCellViews.clear();
    // Goes through the addresses of the two members, so that the members themselves become null
    // and not just copies. The next outline makes new batches.
    for (engine::ParticleBatch** batch : {&m_pBorderStarBatch, &m_pBorderRunnerBatch}) {
        if (*batch) {
            (*batch)->removeFromParent();
            *batch = nullptr;
        }
    }
}

void KQMapLayer::CreateBack() {
    const KQGameConfig& config = kq_GetViewConfig();
    const bool rotated = KQVersionConfig::Config().m_bRotatedBackTiles;
    // Eight cells have nine grid lines each way, so both loops include the board size and visit 81
    // corner points, not 64 cells.
    for (int32_t i = 0; i <= kBoardSize; ++i) {
        for (int32_t j = 0; j <= kBoardSize; ++j) {
            // Each tile is centred on a corner point and covers a quarter of the four cells around
            // it. On a full board the point at the top left touches only cell (0, 0), giving mask
            // 1 and back1.png turned by 180 degrees, while an inner point gives 15 and back4.png.
            // Cells off the board count as not valid.
            const int mask = 8 * IsValidCell(j - 1, i - 1) + 4 * IsValidCell(j, i - 1) +
                             2 * IsValidCell(j - 1, i) + 1 * IsValidCell(j, i);
            if (mask == 0) {
                continue;
            }
            const BackTileFrame& frame = kBackTiles[mask];
            const std::string name = rotated ? frame.rotatedFrame : frame.preRotatedFrame;
            engine::Sprite* tile = engine::Sprite::createWithFrame("cellmap.plist/" + name);
            if (!tile) {
                continue;
            }
            tile->setPosition({j * kCellUnits, kBoardUnits - i * kCellUnits});
            tile->setRotation(rotated ? frame.halfTurns * 180 : 0);
            Paint(tile, config.GetBackColor());
            FitToCell(tile, 1);
            if (m_pCellBatch) {
                m_pCellBatch->addChild(tile, kBackTileZ);
            }
            m_kBackTiles.push_back(tile);
        }
    }
}

void KQMapLayer::CreateEdge(std::shared_ptr<const KQCellMap> cellMap) {
    // The old lines are dropped here, as clearing the board leaves them in place.
    m_kBorderLines.clear();
    KQEdgeFinder finder(std::move(cellMap));
    const std::list<KQEdgeFinder::Loop> loops = finder.FindPath();
    finder.Dump();

    engine::Texture* star = engine::TextureCache::shared().load("star.png");
    m_pBorderStarBatch = engine::ParticleBatch::create(star);
    m_pBorderRunnerBatch = engine::ParticleBatch::create(star);
    m_pBoardNode->addChild(m_pBorderStarBatch, kSparkleZ);
    m_pBoardNode->addChild(m_pBorderRunnerBatch, kSparkleZ);

    for (const KQEdgeFinder::Loop& loop : loops) {
        std::vector<engine::Point>& line = m_kBorderLines.emplace_back();
        for (auto edge = loop.begin(); edge != loop.end(); ++edge) {
            auto next = std::next(edge) == loop.end() ? loop.begin() : std::next(edge);
            // Each edge adds the point where it ends. The formulas fit loops running clockwise on
            // the screen: up a left side, right along a top, down a right side and left along a
            // bottom.
            const engine::Point c = GetCellCenter(edge->cell);
            // The shift along the edge depends on the turn that follows: none when going straight
            // on, outward when the outline rounds the same cell, back when it turns into another
            // cell. Cell 0 has its centre at (64, 960); its left edge followed by its top edge
            // gives (64 - 87, 960 + 23 + 64) = (-23, 1047), which lies 23 units outside the corner
            // (0, 1024) both ways.
            const float u = next->dir == edge->dir     ? 0
                            : next->cell == edge->cell ? kBorderOutset
                                                       : -kBorderOutset;
            switch (edge->dir) {
                case KQEDGEDIR_LEFT:
                    line.push_back({c.x - kBorderAcross, c.y + u + kBorderAlong});
                    break;
                case KQEDGEDIR_UP:
                    line.push_back({c.x + u + kBorderAlong, c.y + kBorderAcross});
                    break;
                case KQEDGEDIR_RIGHT:
                    line.push_back({c.x + kBorderAcross, c.y - kBorderAlong - u});
                    break;
                case KQEDGEDIR_DOWN:
                    line.push_back({c.x - kBorderAlong - u, c.y - kBorderAcross});
                    break;
            }
        }
    }

    const KQGameConfig& config = kq_GetViewConfig();
    for (const std::vector<engine::Point>& line : m_kBorderLines) {
        engine::Sequence* still = WalkAlong(line, kStillSecondsPerUnit);
        if (!still) {
            continue;
        }
        const float stillSeconds = still->duration();
        // Rounded down and possibly 0. The loop then does not run, and the division by the count
        // inside it is not reached.
        const int stillCount =
            static_cast<int>(stillSeconds * config.GetSparklingCountMultiplier());
        for (int k = 0; k < stillCount; ++k) {
            engine::ParticleSystem* sparkle = AddSparkle(
                m_pBorderStarBatch, "gfx/border.ccbi", line, *still, stillSeconds / stillCount * k);
            if (sparkle) {
                // A random share of up to 1 is added to each rate, so neighbouring sparkles do not
                // all emit alike.
                sparkle->setEmissionRate(config.GetSparklingBaseEmitRate() +
                                         std::uniform_real_distribution<float>(0, 1)(Sparkles()));
                // The walk served only to bring the sparkle to its place. Stopping it afterwards
                // leaves the sparkle still at that point of the outline.
                sparkle->stopAllActions();
            }
        }
        // Not null here, since the same line has already given a walk above.
        engine::Sequence* runner = WalkAlong(line, kRunnerSecondsPerUnit);
        const float runnerSeconds = runner->duration();
        // About one runner every three seconds of walk, and at least one. A full board's outline
        // is 4 x 1070 = 4280 units, which takes 17.12 seconds and gets 5 runners; a single cell's
        // 696 units take 2.784 seconds, which rounds to 0 and is raised to 1.
        const int runnerCount =
            std::max(1, static_cast<int>(runnerSeconds / kRunnerSpacingSeconds));
        for (int k = 0; k < runnerCount; ++k) {
            AddSparkle(m_pBorderRunnerBatch, "gfx/border2.ccbi", line, *runner,
                       runnerSeconds / runnerCount * k);
        }
    }
    m_pBorderStarBatch->setVisible(false);
    m_pBorderRunnerBatch->setVisible(false);
}

void KQMapLayer::EnterHeroMode() {
    const KQGameConfig& config = kq_GetViewConfig();
    // Only the tiles now on the board are repainted. Building a map again paints with the normal
    // colours, so the hero look has to be asked for anew after that.
    for (const auto& view : m_kCellViews) {
        const int32_t n = view->GetCellNumber();
        const bool even = (n % kBoardSize + n / kBoardSize) % 2 == 0;
        Paint(view->GetTile(), config.GetCellColorsHero()[even ? 1 : 0]);
    }
    for (engine::Sprite* tile : m_kBackTiles) {
        Paint(tile, config.GetBackColorHero());
    }
}

// Fractions are allowed and give points between cells: column 3.5 in row 0 is (512, 960), midway
// between columns 3 and 4.
engine::Point KQMapLayer::GetCellCenter(float column, float row) const {
    return {(column + 0.5f) * kCellUnits, kBoardUnits - (row + 0.5f) * kCellUnits};
}

engine::Point KQMapLayer::GetCellCenter(const KQCELLINDEX& index) const {
    return GetCellCenter(static_cast<float>(index.x), static_cast<float>(index.y));
}

engine::Point KQMapLayer::GetCellCenter(int32_t cell) const {
    // Rounding down keeps the column between 0 and 7 for negative numbers. Cell -1 becomes column
    // 7 of row -1, at (960, 1088), one cell above the board's last column.
    const int32_t row = FloorDiv(cell, kBoardSize);
    return GetCellCenter(static_cast<float>(cell - row * kBoardSize), static_cast<float>(row));
}

engine::Point KQMapLayer::GetCellCenterInWorld(int32_t cell) const {
    return m_pBoardNode->toWorld(GetCellCenter(cell));
}

int32_t KQMapLayer::GetIndexAt(engine::Point screenPoint) const {
    const engine::Point p = m_pBoardNode->toLocal(screenPoint);
    // Tested before the casts, which cut toward zero: a point slightly left of or below the board
    // would otherwise land in column 0 or row 7.
    if (p.x < 0 || p.y < 0) {
        return -1;
    }
    const auto column = static_cast<int32_t>(p.x / kCellUnits);
    // Turns the upward y into a downward row: y = 1000 gives 7 and so row 0. A y of exactly 1024
    // gives row -1 and is refused below.
    const auto row = kBoardSize - 1 - static_cast<int32_t>(p.y / kCellUnits);
    if (column < 0 || column >= kBoardSize || row < 0 || row >= kBoardSize) {
        return -1;
    }
    return column + row * kBoardSize;
}

std::shared_ptr<KQCellView> KQMapLayer::GetCellView(int32_t cell) const {
    // The lookups by cell number go through this check, so -1 for a point off the board may be
    // passed straight in.
    if (cell < 0 || static_cast<std::size_t>(cell) >= m_kCellViews.size()) {
        return nullptr;
    }
    return m_kCellViews[cell];
}

std::shared_ptr<KQCellView> KQMapLayer::GetCellViewAt(engine::Point screenPoint) const {
    return GetCellView(GetIndexAt(screenPoint));
}

std::shared_ptr<KQObjectView> KQMapLayer::GetObjectView(int32_t cell) const {
    const auto view = GetCellView(cell);
    return view ? view->GetObjectView() : nullptr;
}

void KQMapLayer::SetObjectZOrder(int32_t cell, int32_t z) {
    const auto view = GetObjectView(cell);
    if (view && view->GetRoot()) {
        view->GetRoot()->setZOrder(z);
    }
}

int32_t KQMapLayer::FindObject(const std::shared_ptr<KQObject>& object) const {
    if (!object) {
        return -1;
    }
    for (std::size_t n = 0; n < m_kCellViews.size(); ++n) {
        const auto& view = m_kCellViews[n]->GetObjectView();
        if (view && view->GetObject() == object) {
            return static_cast<int32_t>(n);
        }
    }
    return -1;
}

bool KQMapLayer::IsValidCell(int32_t column, int32_t row) const {
    // Column and row are tested before they are joined to a number. Column 8 of row 0 would
    // otherwise become number 8, which is column 0 of row 1.
    if (column < 0 || column >= kBoardSize || row < 0 || row >= kBoardSize) {
        return false;
    }
    const auto view = GetCellView(column + row * kBoardSize);
    return view && view->GetCell() && view->GetCell()->GetCellType() != KQCELL_TYPE_NONE;
}

engine::Point KQMapLayer::GetAutoCenterPos() const {
    engine::Point p = CentredPos();
    if (!m_pCellMap) {
        return p;
    }
    p = ShiftedToUsedCells(p);
    const auto level = CurrentLevel();
    const KQVersionConfig& build = KQVersionConfig::Config();
    // Boss levels have their own vertical offset. Without a current level the ordinary one is
    // used, and without a map the method has already returned the plain centre.
    p.y += level && level->GetGameType() == KQLEVEL_TYPE_BOSS ? build.m_fBossMapOffsetY
                                                              : build.m_fMapPositionY;
    return p;
}

engine::Point KQMapLayer::GetFixedPos() const {
    // Only x is centred on the screen. With a map, the shift for the used cells still changes both
    // x and y, so the result's y can differ from the fixed one.
    const engine::Point p = {CentredPos().x, m_fFixedY};
    return m_pCellMap ? ShiftedToUsedCells(p) : p;
}

engine::Point KQMapLayer::GetPreferredPos() const {
    return KQVersionConfig::Config().m_bFixedMapPosition ? GetFixedPos() : GetAutoCenterPos();
}

engine::Rect KQMapLayer::GetWorldRect() const {
    if (!m_pCellMap) {
        return {CentredPos(), {MAP_VIEW_WIDTH, MAP_VIEW_HEIGHT}};
    }
    // Taken from the preferred placement, not from where the layer stands now, so a layer moved
    // elsewhere does not carry the rectangle with it.
    const engine::Point origin = GetPreferredPos();
    const int32_t startCol = m_pCellMap->GetStartCol();
    const int32_t endCol = m_pCellMap->GetEndCol();
    const int32_t startRow = m_pCellMap->GetStartRow();
    const int32_t endRow = m_pCellMap->GetEndRow();
    return {
        {origin.x + startCol * CELL_VIEW_WIDTH, origin.y + (7 - endRow) * CELL_VIEW_HEIGHT},
        {(endCol - startCol + 1) * CELL_VIEW_WIDTH, (endRow - startRow + 1) * CELL_VIEW_HEIGHT}};
}

engine::Point KQMapLayer::CentredPos() const {
    const engine::Size visible = engine::Director::shared().visibleSize();
    const engine::Size content = contentSize();
    return {(visible.width - content.width) / 2, (visible.height - content.height) / 2};
}

engine::Point KQMapLayer::ShiftedToUsedCells(engine::Point p) const {
    const float columns = (m_pCellMap->GetStartCol() + m_pCellMap->GetEndCol()) / 2.0f;
    const float rows = (m_pCellMap->GetStartRow() + m_pCellMap->GetEndRow()) / 2.0f;
    // The shift is the distance of the used cells' middle from the board's middle. Columns 0 to 7
    // average 3.5 and give 0; columns 0 to 5 average 2.5 and give -1, which moves the layer one
    // cell to the right.
    p.x -= (0.5f + columns - 4) * CELL_VIEW_WIDTH;
    p.y += (0.5f + rows - 4) * CELL_VIEW_HEIGHT;
    return p;
}

bool KQMapLayer::onTouchBegan(engine::Touch* touch) {
    if (!m_bCanOperate || DialogOnTop() || !isVisible()) {
        return false;
    }
    KQAnimation* animation = Animation();
    const int32_t n = GetIndexAt(touch->location());
    KQIntroManager* intro = IntroManager();
    std::shared_ptr<KQItem> item =
        animation && animation->m_pItemLayer ? animation->m_pItemLayer->GetSelectedItem() : nullptr;
    // An item is read through the presentation, so a selected item also means that the
    // presentation exists. If the tutorial refuses the tap, the touch goes on as an ordinary
    // press.
    if (item && (!intro || intro->CanTapItem(KQCELLINDEX(n)))) {
        if (const auto level = CurrentLevel()) {
            level->IncreaseUseItemTimes();
        }
        animation->UseItem(n, item);
        // The tap is spent on the item. Returning false leaves no touch to track, so no drag can
        // follow from it.
        return false;
    }
    // A point off the board gives -1 and so no view, which ends the touch here. Otherwise the cell
    // must not be frozen and must show an object that can move.
    const auto view = GetCellView(n);
    if (!view || !view->GetCell() || view->GetCell()->IsFrozen() || !view->GetObjectView() ||
        !view->GetObjectView()->GetObject()->CanMove()) {
        return false;
    }
    if (animation) {
        animation->PressObject(n);
    }
    m_iPressedCell = n;
    m_pTrackedTouch = touch;
    m_kTouchStart = touch->location();
    return true;
}

void KQMapLayer::onTouchMoved(engine::Touch* touch) {
    // Only the finger that pressed the object drags it.
    if (touch != m_pTrackedTouch || m_iPressedCell < 0) {
        return;
    }
    TryMove(touch->location(), kMoveFactor);
}

void KQMapLayer::onTouchEnded(engine::Touch* touch) {
    if (touch != m_pTrackedTouch) {
        return;
    }
    // After a swap the touch is already forgotten and the object is not released as well. Release
    // is asked for only when the last attempt fails.
    if (!TryMove(touch->location(), kReleaseFactor)) {
        ReleaseTouch();
    }
}

void KQMapLayer::onTouchCancelled(engine::Touch* touch) {
    if (touch != m_pTrackedTouch) {
        return;
    }
    ReleaseTouch();
}

void KQMapLayer::ReleaseTouch() {
    // The presentation is told first, because forgetting the touch wipes the cell number it needs.
    if (KQAnimation* animation = Animation(); animation && m_iPressedCell >= 0) {
        animation->ReleaseObject(m_iPressedCell);
    }
    ForgetTouch();
}

bool KQMapLayer::TryMove(engine::Point screenPoint, float factor) {
    if (!m_pTrackedTouch || m_iPressedCell < 0) {
        return false;
    }
    const engine::Point d = {screenPoint.x - m_kTouchStart.x, screenPoint.y - m_kTouchStart.y};
    const int32_t column = m_iPressedCell % kBoardSize;
    const int32_t row = m_iPressedCell / kBoardSize;
    // A distance of 0 also gives -1, which has no effect: the magnitude 0 stays below the
    // threshold and that direction is skipped.
    const int32_t sx = d.x > 0 ? 1 : -1;
    // The screen's y grows upward, the rows downward.
    const int32_t sy = d.y < 0 ? 1 : -1;
    struct Attempt {
        int32_t column;
        int32_t row;
        float magnitude;
    };
    const Attempt horizontal = {column + sx, row, std::fabs(d.x)};
    const Attempt vertical = {column, row + sy, std::fabs(d.y)};
    const bool horizontalFirst = std::fabs(d.x) > std::fabs(d.y);
    KQIntroManager* intro = IntroManager();
    // The axis with the longer drag is tried first, the other one if that fails. From cell 27
    // (column 3, row 3), a drag mostly to the right tries cell 28, then cell 35 or 19, provided
    // the vertical part is long enough by itself.
    for (const Attempt& attempt :
         {horizontalFirst ? horizontal : vertical, horizontalFirst ? vertical : horizontal}) {
        // Both axes are measured against the cell's width. Targets off the board are dropped
        // before the number is made, so a drag to the right from cell 7 does not reach cell 8.
        if (attempt.magnitude < factor * CELL_VIEW_WIDTH || attempt.column < 0 ||
            attempt.column >= kBoardSize || attempt.row < 0 || attempt.row >= kBoardSize) {
            continue;
        }
        const int32_t target = attempt.column + attempt.row * kBoardSize;
        const KQCELLINDEX from = KQCELLINDEX(m_iPressedCell);
        const KQCELLINDEX to = KQCELLINDEX(target);
        if (intro && !intro->CanSwitchCell(from, to)) {
            continue;
        }
        KQAnimation* animation = Animation();
        // Answer 1 means no swap in this direction, and a missing presentation counts the same, so
        // the other axis gets its turn. Other answers end the touch, but only 0 is also reported
        // to the tutorial.
        const int32_t answer = animation ? animation->SwitchObject(m_iPressedCell, target) : 1;
        if (answer == 1) {
            continue;
        }
        if (answer == 0 && intro) {
            intro->SwitchCell(from, to);
        }
        ForgetTouch();
        return true;
    }
    return false;
}

void KQMapLayer::ForgetTouch() {
    m_iPressedCell = -1;
    m_pTrackedTouch = nullptr;
}
