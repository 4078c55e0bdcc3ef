#pragma once
// The close sequence of a dialog on top of the stack, as its close handlers run it: nothing
// unless the dialog may act as the top dialog; else the common click, the "Disappear"
// timeline and the pop. What the close leads to runs after it returns true, while
// "Disappear" still plays. A dialog that may act but is not on top is a fault of the caller:
// fatal.
//
//   void KQNoticeBox::onClose(engine::Node* sender) { KQCloseTopDialog(*this, sender); }

class KQCCBDialog;

namespace engine {
class Node;
}

bool KQCloseTopDialog(KQCCBDialog& dialog, engine::Node* sender);
