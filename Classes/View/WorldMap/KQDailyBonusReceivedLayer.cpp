/*
 * Binds the panel's two optional buttons and hands both to the shared choice between OK and share.
 */
#include "Classes/View/WorldMap/KQDailyBonusReceivedLayer.h"

#include "Classes/View/Dialogs/KQDialogSteps.h"

void KQDailyBonusReceivedLayer::updateByIsGooglePlayerUserOnIos() {
    KQChooseOkOrShare(m_pOk, m_pShare);
}

bool KQDailyBonusReceivedLayer::bindMember(engine::Object* target, const std::string& name,
                                           engine::Node* node) {
    // The base's result is dropped: the answer tells only of this panel's names.
    KQCCBDialog::bindMember(target, name, node);
    return target == this &&
           KQBindNodeSlot(name, node, {{"m_pOk", &m_pOk}, {"m_pShare", &m_pShare}});
}
