#pragma once
// The platform's alert box. Headless, show() logs the alert ("Alert: <title>: <text>") and
// keeps it in the alert log, which resetForTests clears.

#include <string>
#include <vector>

namespace engine {

class Alert {
public:
    struct Shown {
        std::string text;
        std::string title;
    };

    static void show(const std::string& text, const std::string& title);
    static const std::vector<Shown>& shown();
    static void clearShown();
};

}  // namespace engine
