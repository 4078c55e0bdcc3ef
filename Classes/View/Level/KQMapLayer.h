#pragma once
// The board of the level screen: lays out the 8 x 8 cells of a level (tiles, back tiles
// around the playable area, ground overlays, traps, exit arrows and the object views), traces
// its outline with sparkles, converts between board units and the screen, places itself on
// the screen, and turns taps and drags into requests to the level presentation (press,
// release, swap, use the selected item). It plays no change of the board itself.
//
// Board units: the content is 1024 x 1024, 128 per cell, origin at the bottom left, y up;
// the centre of cell (column c, row r) is ((c + 0.5) * 128, 1024 - (r + 0.5) * 128). A cell
// number is column + row * 8; numbers below 0 take the floor row and the non-negative
// column (cell -1 is column 7 of row -1). The content is shown MAP_VIEW_WIDTH x
// MAP_VIEW_HEIGHT.
//
//   map->CreateMap(level->GetCellMap());
//   map->setPosition(map->GetPreferredPos());
//   auto view = map->GetObjectView(3 + 8 * 4);

#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/View/Widgets/KQProjectorComp.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Layer.h"

namespace engine {
class ParticleBatch;
class Sprite;
class SpriteBatch;
class Touch;
}  // namespace engine

class KQCellMap;
class KQCellView;
class KQObject;
class KQObjectView;

class KQMapLayer : public engine::Layer {
public:
    static constexpr float kCellUnits = 128;
    static constexpr float kBoardUnits = 1024;
    static constexpr int32_t kBoardSize = 8;

    // Constructed, initialised and autoreleased; null when the initialisation fails.
    static KQMapLayer* create() { return initialised(new KQMapLayer); }
    ~KQMapLayer() override;
    std::string className() const override { return "KQMapLayer"; }

    // Content size = map view size, the board content layer and the cell batch made; can
    // operate, touch on. Always true.
    bool init() override;
    // A single-touch receiver at priority 0 that swallows what it claims.
    void registerWithTouchDispatcher();
    // The projector's transform step first, then the layer's own.
    engine::Mat4 transformToParent() const override;

    // Builds the board of the map: cell views, tiles, overlays, object views, back tiles and
    // the edge. Clears the previous board first. Always true.
    bool CreateMap(std::shared_ptr<const KQCellMap> cellMap);
    // Takes every view, back tile and sparkle batch off the board.
    void ClearMap();
    // The back tiles at the corner points of the grid, by the valid cells around each.
    void CreateBack();
    // The outline of the map as polylines with still and running sparkles (both hidden).
    void CreateEdge(std::shared_ptr<const KQCellMap> cellMap);
    // A new object view of the object, placed on the cell and added to the board; the caller
    // stores it where it belongs.
    std::shared_ptr<KQObjectView> AddObjectView(int32_t cell, std::shared_ptr<KQObject> object);
    // Recolours tiles and back tiles with the hero colours.
    void EnterHeroMode();
    void SetCanOperate(bool canOperate) { m_bCanOperate = canOperate; }
    bool IsCanOperate() const { return m_bCanOperate; }

    // Coordinates, in board units unless named otherwise.
    engine::Point GetCellCenter(float column, float row) const;
    engine::Point GetCellCenter(const KQCELLINDEX& index) const;
    engine::Point GetCellCenter(int32_t cell) const;
    // The cell centre in screen coordinates.
    engine::Point GetCellCenterInWorld(int32_t cell) const;
    // The cell number under a screen point; -1 off the board.
    int32_t GetIndexAt(engine::Point screenPoint) const;
    static int32_t GetZOrderAtRow(int32_t row) { return row + 100; }

    // Views; null (or -1) for numbers outside the board and cells without a view.
    std::shared_ptr<KQCellView> GetCellView(int32_t cell) const;
    std::shared_ptr<KQCellView> GetCellViewAt(engine::Point screenPoint) const;
    std::shared_ptr<KQObjectView> GetObjectView(int32_t cell) const;
    void SetObjectZOrder(int32_t cell, int32_t z);
    // The first cell whose object view shows that very object; -1 for null or none.
    int32_t FindObject(const std::shared_ptr<KQObject>& object) const;
    // Column and row on the board, a cell view there and its cell not of type 0.
    bool IsValidCell(int32_t column, int32_t row) const;
    const std::vector<std::shared_ptr<KQCellView>>& GetCellViews() const { return m_kCellViews; }
    const std::vector<engine::Sprite*>& GetBackTiles() const { return m_kBackTiles; }
    const std::shared_ptr<const KQCellMap>& GetCellMap() const { return m_pCellMap; }
    // The content layer in board units, where effects over the board are added.
    engine::Layer* GetBoardNode() const { return m_pBoardNode; }
    // The tilt of the board; whoever changes it sets its dirty flag.
    KQProjectorComp* GetProjector() const { return &m_kProjector; }

    // Screen placement of the layer: centred on the used cells, at the fixed y, the one the
    // build configuration prefers, and the used cells' rectangle on the screen.
    engine::Point GetAutoCenterPos() const;
    engine::Point GetFixedPos() const;
    engine::Point GetPreferredPos() const;
    engine::Rect GetWorldRect() const;

    // Touch: a touch on a movable object presses it; a drag of factor x the cell width along
    // an axis swaps (0.15 while moving, 0.06 on release); a release below that releases.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // Tries the swap the drag to the screen point asks for; true when a swap request was
    // answered (the touch is then forgotten).
    bool TryMove(engine::Point screenPoint, float factor);
    // Releases the pressed object and forgets the touch.
    void ReleaseTouch();
    int32_t GetPressedCell() const { return m_iPressedCell; }
    engine::Touch* GetTrackedTouch() const { return m_pTrackedTouch; }

    // Read by the presentation, the goal display and the item bar.
    engine::Layer* m_pBoardNode = nullptr;                   // board units, parent of all shown
    engine::SpriteBatch* m_pCellBatch = nullptr;             // tiles 10, back tiles 9
    engine::ParticleBatch* m_pBorderStarBatch = nullptr;     // still sparkles; null off a board
    engine::ParticleBatch* m_pBorderRunnerBatch = nullptr;   // running sparkles; null off a board
    std::vector<std::vector<engine::Point>> m_kBorderLines;  // one closed polyline per loop

protected:
    KQMapLayer();
    void registerTouch() override { registerWithTouchDispatcher(); }

private:
    // The layer centred on the screen, and a point shifted by the used cells' centre.
    engine::Point CentredPos() const;
    engine::Point ShiftedToUsedCells(engine::Point p) const;
    void ForgetTouch();

    bool m_bCanOperate = false;
    std::vector<std::shared_ptr<KQCellView>> m_kCellViews;
    float m_fFixedY = 0;
    int32_t m_iPressedCell = -1;
    engine::Point m_kTouchStart;
    engine::Touch* m_pTrackedTouch = nullptr;   // not retained: forgotten at its end or cancel
    std::vector<engine::Sprite*> m_kBackTiles;  // held by the cell batch
    mutable KQProjectorComp m_kProjector;
    std::shared_ptr<const KQCellMap> m_pCellMap;
};
