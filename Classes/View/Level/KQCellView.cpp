#include "KQCellView.h"

#include "Classes/View/Level/KQObjectView.h"

std::shared_ptr<KQCellView> KQCellView::Create() {
    return std::shared_ptr<KQCellView>(new KQCellView());
}

KQCellView::~KQCellView() = default;
