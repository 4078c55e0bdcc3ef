#pragma once
// A message box that notes what it shows in its journal: "MessageBox <text> | <button>", with
// " | callbacks" appended when it is given one.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Classes/MatchKernel/Runtime/Ports/IMessageBox.h"
#include "support/CallJournal.h"

namespace testing_support {

class FakeMessageBox : public IMessageBox {
public:
    explicit FakeMessageBox(std::shared_ptr<CallJournal> callJournal = NewCallJournal())
        : journal(std::move(callJournal)) {}

    void Show(const std::string& text, const std::string& buttonText,
              std::function<void()> onButton, std::function<void()> onClose) override {
        journal->push_back("MessageBox " + text + " | " + buttonText +
                           (onButton || onClose ? " | callbacks" : ""));
    }

    std::shared_ptr<CallJournal> journal;
};

}  // namespace testing_support
