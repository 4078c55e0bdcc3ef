#pragma once
// The world map of demo scene 1 in an opened game scene (MetaDialogStage), entered at the
// player's level: 320 x 480 design
// units on screen, the content 320 x 800, overscroll 70; content placement by its bottom
// edge's world y, and touches in design units.
//
//   KQWorldMapLayer* map = openMap();
//   placeBottomAt(-200);
//   map->SetVelocity({0, 600});
//   frames(1);

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/WorldMap/KQWorldMapLayer.h"
#include "MetaDialogStage.h"
#include "engine/input/TouchDispatcher.h"

namespace view_testing {

class WorldMapStage : public MetaDialogStage {
protected:
    KQWorldMapLayer* openMap() {
        open();
        m_pMap = m_pScene->getWorldMapLayer();
        // What the view manager does when the game starts (the stage's one only records it).
        m_pMap->EnterWorldMap(runtime->GetUserData()->GetCurrentLevel(), false, false);
        return m_pMap;
    }
    // Moves the content so that its bottom edge stands at world y.
    void placeBottomAt(float y) {
        engine::Node* back = m_pMap->GetBackLayer();
        back->setPosition({back->position().x, back->position().y + y - m_pMap->ContentBottom()});
    }
    static engine::TouchDispatcher& touches() { return engine::TouchDispatcher::shared(); }

    KQWorldMapLayer* m_pMap = nullptr;
};

}  // namespace view_testing
