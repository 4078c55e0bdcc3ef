/*
 * Sets a line's progress by linear interpolation: from 2 to 6, a t of 0.25 gives 3; a null line is
 * skipped.
 */
#include "Classes/View/WorldMap/KQLineProgressAction.h"

#include "Classes/View/WorldMap/KQTextureLine.h"

KQLineProgressAction* KQLineProgressAction::create(float duration, KQTextureLine* line, float from,
                                                   float to) {
    return autoreleased(new KQLineProgressAction(duration, line, from, to));
}

void KQLineProgressAction::update(float t) {
    if (m_pLine) {
        m_pLine->SetProgress(m_fFrom + (m_fTo - m_fFrom) * t);
    }
}
