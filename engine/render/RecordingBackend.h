#pragma once
// The headless backend: each frame's draws kept in a DrawList, nothing drawn.

#include "engine/render/RenderBackend.h"

namespace engine {

class RecordingBackend : public RenderBackend {
public:
    void beginFrame() override { m_list.clear(); }
    void submit(const DrawRecord& record) override { m_list.add(record); }
    void endFrame() override {}
    const DrawList& drawList() const override { return m_list; }

private:
    DrawList m_list;
};

}  // namespace engine
