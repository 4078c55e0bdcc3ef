#pragma once
// The list of the world's scenes ("ccbanim/MapListLayer.ccbi"), pushed from the map's display:
// one "ccbanim/MapItem.ccbi" entry per scene id of the runtime, ascending, 160 units apart from
// 80 upward in a vertical scroll view made around "m_pMapScroll" (fatal "missing control"
// without it). Every push scrolls the current scene's entry to 240 units above the view's
// bottom and plays "Appear"; "onClose" and the back key play "Disappear" and pop (fatal when
// the list is not on top). The list stays in the scene's cache and on its parent after
// "Disappear". Render thread only.

#include <cstdint>
#include <map>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQScrollView;

class KQMapListLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "ccbanim/MapListLayer.ccbi";
    static constexpr const char* kItemFile = "ccbanim/MapItem.ccbi";
    static constexpr const char* ANIMATION_APPEAR = "Appear";
    static constexpr const char* ANIMATION_DISAPPEAR = "Disappear";
    static constexpr float kItemSpacing = 160;
    static constexpr float kFirstItemY = 80;
    static constexpr float kCurrentItemY = 240;

    static KQMapListLayer* create() { return initialised(new KQMapListLayer()); }
    std::string className() const override { return "KQMapListLayer"; }

    void AfterCreate() override;
    void OnLoad() override {}
    void OnPushStack() override { show(); }
    void onBackKey() override { onClose(nullptr); }

    void show();
    void hide();
    void onClose(engine::Node* sender);
    void animationCompletedCallback();

    KQScrollView* GetScrollView() const { return m_pScrollView; }
    // The entries' heights in the list, by scene id.
    const std::map<int32_t, float>& GetItemPositions() const { return m_mapItemY; }

private:
    KQMapListLayer();

    engine::Node* m_pMapScroll = nullptr;
    KQScrollView* m_pScrollView = nullptr;
    std::map<int32_t, float> m_mapItemY;
};
KQ_DECLARE_NODE_LOADER(KQMapListLayer, engine::LayerKindLoader)
