#pragma once
// The action a deep link asks for, made from the link's data text.

#include <string>
#include <utility>

class KQDeepLinkInstance {
public:
    explicit KQDeepLinkInstance(std::string data) : m_strData(std::move(data)) {}
    virtual ~KQDeepLinkInstance() = default;

    // Performs the action (main thread, with the player's data ready).
    virtual void show() = 0;

protected:
    const std::string& GetData() const { return m_strData; }

private:
    std::string m_strData;
};
