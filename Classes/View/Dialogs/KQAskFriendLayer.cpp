#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "libQorSDK/core/internal/QorLog.h"

KQAskFriendLayer* KQAskFriendLayer::Show(engine::Node* parent) {
    GameBaseScene* scene = CurrentScene();
    if (!scene) {
        QorLog(2, "%s:%d, %s", "KQAskFriendLayer::Show", __LINE__, "no scene to show it on");
        return nullptr;
    }
    return dynamic_cast<KQAskFriendLayer*>(scene->pushDialog(kFileName, parent));
}
