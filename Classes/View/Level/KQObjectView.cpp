#include "KQObjectView.h"

const std::array<const char*, 7> KQANIM_TYPE_NAME = {
    "enter", "idle", "disappear", "disappear_left", "zhayan", "turn", "beichi"};

std::shared_ptr<KQObjectView> KQObjectView::Create() {
    return std::shared_ptr<KQObjectView>(new KQObjectView());
}

KQObjectView::~KQObjectView() = default;
