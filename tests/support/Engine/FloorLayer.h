#pragma once
// A full-screen layer that takes touches at priority 0 and claims every one, noting
// "floor began", "floor ended", ... in a journal: what widgets above it let through.

#include <string>
#include <vector>

#include "engine/nodes/Layer.h"

namespace testing_support {

class FloorLayer : public engine::Layer {
public:
    static FloorLayer* create(std::vector<std::string>& journal) {
        FloorLayer* layer = initialised(new FloorLayer(journal));
        if (layer) {
            layer->setTouchEnabled(true);
        }
        return layer;
    }

    bool onTouchBegan(engine::Touch*) override {
        m_journal.push_back("floor began");
        return true;
    }
    void onTouchMoved(engine::Touch*) override { m_journal.push_back("floor moved"); }
    void onTouchEnded(engine::Touch*) override { m_journal.push_back("floor ended"); }
    void onTouchCancelled(engine::Touch*) override { m_journal.push_back("floor cancelled"); }

private:
    explicit FloorLayer(std::vector<std::string>& journal) : m_journal(journal) {}

    std::vector<std::string>& m_journal;
};

}  // namespace testing_support
