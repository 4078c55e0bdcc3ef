#pragma once
// Base of the SDK's scope guards and handles that must not be copied.

namespace qorsdk {

class noncopyable {
public:
    noncopyable(const noncopyable&) = delete;
    noncopyable& operator=(const noncopyable&) = delete;

protected:
    noncopyable() = default;
    virtual ~noncopyable() = default;
};

}  // namespace qorsdk
