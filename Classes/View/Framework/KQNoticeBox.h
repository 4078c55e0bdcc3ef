#pragma once
// The notice screen opened from the world map ("NoticeBox.ccbi"): it only closes, by its OK
// button ("onOK", a control's handler), its close item ("onClose", a menu item's) or the
// device's back key. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"

class KQNoticeBox : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "NoticeBox.ccbi";

    static KQNoticeBox* create();
    std::string className() const override { return "KQNoticeBox"; }

    void onOK(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onBackKey() override;

    // Switches the back key on.
    void AfterCreate() override;

private:
    KQNoticeBox();
};
