#pragma once
// The view of one cell of the board: its tile, and by the cell's flags and type a trap
// ("xianjing.png" on a frozen cell), an exit arrow ("gfx/arrow.ccbi" on a collect-exit
// cell) and a ground overlay (grass, mud, soil, grove, or the conveyor track), all placed at
// the cell centre in board units; and the view of the object standing on the cell. The board
// view adds the tile to its cell batch and the other nodes to its content layer. Render
// thread only.
//
//   auto view = KQCellView::Create();
//   view->Initialize(3 + 8 * 4, mapLayer, cellMap->GetCell(3, 4));
//   view->SetObjectView(mapLayer->AddObjectView(3 + 8 * 4, object));

#include <cstdint>
#include <memory>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class KQCCBAnimNode;
class KQCell;
class KQMapLayer;
class KQObjectView;

class KQCellView : public std::enable_shared_from_this<KQCellView> {
public:
    static std::shared_ptr<KQCellView> Create();
    KQCellView(const KQCellView&) = delete;
    KQCellView& operator=(const KQCellView&) = delete;
    // Takes the tile, overlay, trap and arrow off their parents and releases them.
    ~KQCellView();

    // Keeps the cell number (0..63), the board view and the cell and makes the nodes the cell
    // shows; a missing tile frame is fatal. Always true.
    bool Initialize(int32_t cellNumber, KQMapLayer* mapLayer, std::shared_ptr<KQCell> cell);
    // Replaces the ground overlay by the one of the cell type (2 grass ... 6 conveyor track).
    void SetGrassNode(int32_t cellType);
    // Turns the conveyor track to the cell's direction or corner shape.
    void UpdateConveyorNode();
    // Plays the removal of the overlay (soil) after the delay in seconds, then forgets it.
    void EraseSoilNode(float delay);
    // Forgets the trap sprite, which stays where it is.
    void RemoveSpriteIce();

    int32_t GetCellNumber() const { return m_iCellNumber; }
    const std::shared_ptr<KQCell>& GetCell() const { return m_pCell; }
    engine::Sprite* GetTile() const { return m_pTile; }
    engine::Sprite* GetTrap() const { return m_pTrap; }
    engine::Node* GetExitArrow() const { return m_pExitArrow; }
    engine::Node* GetGrassNode() const { return m_pGrassNode; }
    engine::Node* GetTrack() const { return m_pTrack; }
    const std::shared_ptr<KQObjectView>& GetObjectView() const { return m_pObjectView; }
    void SetObjectView(std::shared_ptr<KQObjectView> view) { m_pObjectView = std::move(view); }

private:
    KQCellView() = default;

    KQMapLayer* m_pMapLayer = nullptr;     // not owned
    engine::Sprite* m_pTile = nullptr;     // retained
    engine::Sprite* m_pTrap = nullptr;     // retained
    engine::Node* m_pExitArrow = nullptr;  // retained
    engine::Node* m_pGrassNode = nullptr;  // retained
    engine::Node* m_pTrack = nullptr;      // held by the overlay
    int32_t m_iCellNumber = 0;
    std::shared_ptr<KQObjectView> m_pObjectView;
    std::shared_ptr<KQCell> m_pCell;
};
