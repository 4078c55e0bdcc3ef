#pragma once
// The heads-up display of the week-event map ("EventMapUILayer.ccbi"). Until the event's
// screens are built it only counts the mail refreshes the view manager asks of it.

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQEventMapUILayer : public KQCCBDialog {
public:
    static KQEventMapUILayer* create() { return initialised(new KQEventMapUILayer()); }
    std::string className() const override { return "KQEventMapUILayer"; }
    // Refreshes the mail count shown.
    virtual void UpdateMail() { ++m_iMailUpdates; }
    int32_t GetMailUpdates() const { return m_iMailUpdates; }

protected:
    KQEventMapUILayer() = default;

private:
    int32_t m_iMailUpdates = 0;
};
KQ_DECLARE_NODE_LOADER(KQEventMapUILayer, engine::LayerKindLoader)
