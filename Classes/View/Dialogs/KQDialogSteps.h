#pragma once
// Steps the meta-game dialogs share: the press gate, the closes that do not assert the top of
// the stack, the choice between an OK and a share button, and the runtime's parts the dialogs
// reach (settings, social manager, configuration texts, tracking ids). Render thread only.
//
//   void KQRateLayer::onClose(engine::Node* sender) {
//       if (!KQPress(*this, sender)) return;   // CanOperate(true), then the click
//       KQDisappearAndPop(*this);
//   }

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

class KQCCBAnimNode;
class KQCCBDialog;
class KQScrollView;
class KQSetting;
class KQSocialManager;

namespace engine {
class Node;
}

// Gate (CanOperate with true), then the common click; false when the dialog may not act.
bool KQPress(KQCCBDialog& dialog, engine::Node* sender);
// "Disappear" and the pop of the top of the stack, whichever dialog that is: for the closes
// that happen only behind the gate.
void KQDisappearAndPop(KQCCBDialog& dialog);
// "Disappear", then the dialog leaves the stack: popped when it is on top, else taken out from
// under the dialogs that covered it (a completion that arrives late must not close another).
void KQDisappearAndLeaveStack(KQCCBDialog& dialog);
// A dialog's binding of plain node members: the node goes into the slot of its name; false
// when no slot has the name.
bool KQBindNodeSlot(const std::string& name, engine::Node* node,
                    std::initializer_list<std::pair<const char*, engine::Node**>> slots);
// A vertical scroll view of the area's size in the area's place, with the area as its
// container at (0, 0): the lists of the dialogs.
KQScrollView* KQReplaceWithScrollView(engine::Node* area);
// The slot of a numbered member among count ("m_pPhoto2" is slot 1 of stem "m_pPhoto"); -1
// for another name.
int KQNumberedMemberSlot(const std::string& name, const std::string& stem, int count);
// Every named part of a row taken from a row file; a missing one is fatal ("miss var").
void KQRequireRowParts(KQCCBAnimNode& row, std::initializer_list<const char*> parts);
// Shows or hides a member that may be unbound.
void KQSetVisible(engine::Node* node, bool visible);
// With both buttons bound: OK shown and share hidden for a Google Play id on iOS, otherwise
// the reverse (on this platform always share).
void KQChooseOkOrShare(engine::Node* ok, engine::Node* share);

// The runtime's parts; null (or empty) while the runtime does not exist.
std::shared_ptr<KQSetting> KQRuntimeSetting();
std::shared_ptr<KQSocialManager> KQRuntimeSocialManager();
std::string KQRuntimeConfigText(const std::string& key);
// A KQTrackingEvent with the id on the event bus.
void KQTrack(int trackingId);
