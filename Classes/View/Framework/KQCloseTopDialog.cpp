/*
 * Both entry points pass the same CanOperate gate and share one helper, so they differ only in
 * whether OnButtonClick runs before the dialog disappears.
 */
#include "Classes/View/Framework/KQCloseTopDialog.h"

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

void DisappearAndPop(KQCCBDialog& dialog) {
    dialog.PlayAnimation(KQCCBDialog::kDisappear);
    GameBaseScene* scene = KQCCBDialog::CurrentScene();
    // popDialog takes no argument, so this check has to come first, or the pop could hit a
    // different dialog.
    QOR_REQUIRE(scene && scene->getTopDialog() == &dialog, "It must be on top dialog");
    scene->popDialog();
}

}  // namespace

bool KQCloseTopDialog(KQCCBDialog& dialog, engine::Node* sender) {
    if (!dialog.CanOperate(true)) {
        return false;
    }
    dialog.OnButtonClick(sender);
    DisappearAndPop(dialog);
    return true;
}

bool KQPopTopDialog(KQCCBDialog& dialog) {
    if (!dialog.CanOperate(true)) {
        return false;
    }
    DisappearAndPop(dialog);
    return true;
}
