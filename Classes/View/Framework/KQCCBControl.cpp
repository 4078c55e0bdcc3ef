/*
 * Ends a control's event subscriptions in its destructor, before its base classes go.
 */
#include "KQCCBControl.h"

KQCCBControl::~KQCCBControl() {
    ClearEventConnection();
}

void KQCCBControl::onNodeLoaded(engine::Node*, engine::Loader*) {}
