#pragma once
// The generic message box. Only what the game messages call is declared here; the box comes
// with the interface framework.

#include <functional>
#include <string>

class KQMessageBox {
public:
    virtual ~KQMessageBox() = default;

    // Shows the text with one button; either callback may be empty.
    virtual void Show(const std::string& text, const std::string& buttonText,
                      std::function<void()> onButton, std::function<void()> onClose) = 0;
};
