#pragma once
// The table tests of the dialogs on their demo files: each case's dialog opens and closes again,
// first by its close item and then by the back key, and each case is named by its file; and the
// cases of a file without one of its required members, named by both.
//
//   openAndCloseBothWays({c.file, c.close, c.backCloses});   // the stage's call, its frames
//   INSTANTIATE_TEST_SUITE_P(Dialogs, KQStoreDialogsTableTest, testing::ValuesIn(kDialogs),
//                            view_testing::NameByFile());

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/math/Geometry.h"

namespace view_testing {

// A table case's dialog and the way it closes.
struct ClosingDialog {
    ClosingDialog(std::string dialogFile, engine::Point closeItem, bool backKeyCloses,
                  std::string topAfter = "-", std::string rootClass = "")
        : file(std::move(dialogFile)),
          close(closeItem),
          backCloses(backKeyCloses),
          after(std::move(topAfter)),
          className(std::move(rootClass)) {}

    std::string file;
    // Its close item, in design units.
    engine::Point close;
    // The back key closes it; where it does not, the close item does after the key.
    bool backCloses;
    // The top of the stack once it closed, "-" for none (a dialog may lead to another).
    std::string after;
    // The class of the file's root; unchecked when empty.
    std::string className;
};

// What the loop uses of its stage: its frames and taps, and the frames of a dialog's "Appear"
// and "Disappear".
struct TableStage {
    std::function<void(int)> frames;
    std::function<void(engine::Point)> tap;
    int appearFrames;
    int disappearFrames;
};

// The file of the scene's top dialog, "-" without one.
inline std::string TopFile(const GameBaseScene& scene) {
    const KQCCBDialog* dialog = scene.getTopDialog();
    return dialog ? dialog->GetFileName() : "-";
}

// Pushes the dialog and closes it by its close item, then pushes it again and closes it by the
// back key; each time the top of the stack is checked once it closed, the "Disappear" runs out
// and what the dialog led to is popped.
inline void OpenAndCloseBothWays(GameBaseScene& scene, const ClosingDialog& closing,
                                 const TableStage& stage) {
    for (const bool byBack : {false, true}) {
        KQCCBDialog* dialog = scene.pushDialog(closing.file);
        stage.frames(stage.appearFrames);
        ASSERT_NE(dialog, nullptr) << closing.file;
        ASSERT_EQ(TopFile(scene), closing.file);
        if (!closing.className.empty()) {
            EXPECT_EQ(dialog->className(), closing.className);
        }
        if (byBack) {
            engine::keys().pressBack();
            if (closing.backCloses) {
                EXPECT_EQ(TopFile(scene), closing.after);
            } else {
                EXPECT_EQ(scene.getTopDialog(), dialog) << "the back key keeps " << closing.file;
            }
        }
        if (!byBack || !closing.backCloses) {
            stage.tap(closing.close);
        }
        EXPECT_EQ(TopFile(scene), closing.after)
            << (byBack ? "by the back key" : "by the close item");
        stage.frames(stage.disappearFrames);
        while (scene.getTopDialog()) {
            scene.popDialog();
        }
    }
}

// A scene file without one of the members (or parts) it requires, for the fatal checks.
struct MissingMember {
    std::string file;
    std::string member;
};

// A scene file and the members it requires.
struct RequiredMembers {
    const char* file;
    std::vector<std::string> members;
};

// A case for each member of each file, in their order.
inline std::vector<MissingMember> EachMissingMember(const std::vector<RequiredMembers>& files) {
    std::vector<MissingMember> cases;
    for (const RequiredMembers& required : files) {
        for (const std::string& member : required.members) {
            cases.push_back({required.file, member});
        }
    }
    return cases;
}

// A file's name without its folder and ending: "ccbanim/InviteItem.ccbi" is "InviteItem".
inline std::string FileStem(const std::string& file) {
    const std::size_t start = file.rfind('/') + 1;  // 0 without a folder
    return file.substr(start, file.find('.', start) - start);
}

// Names a table case by its dialog file.
struct NameByFile {
    template <class Info>
    std::string operator()(const Info& test) const {
        return FileStem(test.param.file);
    }
};

// Names a case of a missing member by its dialog file and the member: "Askforhelp_m_pFriend1".
struct NameByFileAndMember {
    template <class Info>
    std::string operator()(const Info& test) const {
        return FileStem(test.param.file) + "_" + test.param.member;
    }
};

}  // namespace view_testing
