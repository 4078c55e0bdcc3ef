#pragma once
// Grows a path line's progress from one fractional point index to another over the duration.
// The line is not retained: it is the node the action runs on, or outlives it.

#include "engine/actions/TimedAction.h"

class KQTextureLine;

class KQLineProgressAction : public engine::TimedAction {
public:
    static KQLineProgressAction* create(float duration, KQTextureLine* line, float from, float to);
    KQLineProgressAction* clone() const override {
        return create(duration(), m_pLine, m_fFrom, m_fTo);
    }
    void update(float t) override;

private:
    KQLineProgressAction(float duration, KQTextureLine* line, float from, float to)
        : TimedAction(duration), m_pLine(line), m_fFrom(from), m_fTo(to) {}

    KQTextureLine* m_pLine;  // not owned
    float m_fFrom;
    float m_fTo;
};
