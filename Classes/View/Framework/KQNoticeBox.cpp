#include "Classes/View/Framework/KQNoticeBox.h"

#include "Classes/View/Framework/KQCloseTopDialog.h"

KQNoticeBox* KQNoticeBox::create() {
    return initialised(new KQNoticeBox);
}

void KQNoticeBox::onOK(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQNoticeBox::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQNoticeBox::onBackKey() {
    onOK(nullptr);
}

engine::MenuHandler KQNoticeBox::resolveMenuHandler(engine::Object* target,
                                                    const std::string& name) {
    if (target == this && name == "onClose") {
        return [this](engine::Node* sender) { onClose(sender); };
    }
    return nullptr;
}

engine::ControlHandler KQNoticeBox::resolveControlHandler(engine::Object* target,
                                                          const std::string& name) {
    if (target == this && name == "onOK") {
        return [this](engine::Node* sender) { onOK(sender); };
    }
    return nullptr;
}

void KQNoticeBox::AfterCreate() {
    setKeypadEnabled(true);
}
