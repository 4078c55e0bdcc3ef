#pragma once
// The generic message box as game logic reaches it, through the runtime; the view side shows
// the box of the running scene (KQMessageBox).

#include <functional>
#include <string>

class IMessageBox {
public:
    virtual ~IMessageBox() = default;

    // Shows the text with one button; either callback may be empty.
    virtual void Show(const std::string& text, const std::string& buttonText,
                      std::function<void()> onButton, std::function<void()> onClose) = 0;
};
