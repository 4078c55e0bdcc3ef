#pragma once
// The close sequence of a dialog on top of the stack, as its close handlers run it: nothing
// unless the dialog may act as the top dialog; else the common click, the "Disappear"
// timeline and the pop. What the close leads to runs after it returns true, while
// "Disappear" still plays. A dialog that may act but is not on top is a fault of the caller:
// fatal.
//
//   void KQNoticeBox::onClose(engine::Node* sender) { KQCloseTopDialog(*this, sender); }
//   void KQConfirmLayer::onOK(engine::Node* sender) {
//       KQCloseTopDialogAndRun(*this, sender, m_fnAnswer, true);
//   }

#include <functional>
#include <utility>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "engine/Rc.h"

namespace engine {
class Node;
}

bool KQCloseTopDialog(KQCCBDialog& dialog, engine::Node* sender);
// The same sequence without the click, for dialogs that click before the gate.
bool KQPopTopDialog(KQCCBDialog& dialog);

// The close sequence, then the action of the slot with the arguments. The action is taken
// out of its slot first, so one that opens the dialog again refills the slot while it runs;
// the dialog, which the action may take out of the scene's cache, lives until it returns.
template <class... Args>
bool KQCloseTopDialogAndRun(KQCCBDialog& dialog, engine::Node* sender,
                            std::function<void(Args...)>& slot, Args... args) {
    const engine::Rc<KQCCBDialog> keep(&dialog);
    if (!KQCloseTopDialog(dialog, sender)) {
        return false;
    }
    const std::function<void(Args...)> run = std::move(slot);
    slot = nullptr;
    if (run) {
        run(args...);
    }
    return true;
}
