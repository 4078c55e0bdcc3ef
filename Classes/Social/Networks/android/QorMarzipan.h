#pragma once
// The native side of the app's cross-promotion library (Java class kJavaClass): direct calls,
// calls queued for the render thread, and the delegate that hears the promotion button's
// image when the library has it.

#include <string>
#include <vector>

class IQorMarzipanDelegate {
public:
    virtual void OnGetToastPromotionButtonImagePathCallback(const std::string& imagePath) = 0;

protected:
    ~IQorMarzipanDelegate() = default;
};

class QorMarzipan {
public:
    static constexpr const char* kJavaClass = "com/quorvant/libmarzipan/Marzipan";

    // Not owned; read on the render thread.
    static IQorMarzipanDelegate* m_pDelegate;

    static void Initialize() {}
    static bool IsMzpEventEnabled() { return true; }
    // From any thread: queues the push set-up for the player and, at a later drain, the
    // banner. Nothing for an empty user id.
    static void OnLogin(const std::string& userId, int);
    // From any thread: queues the entries for the library's log.
    static void SendLog(const std::vector<std::string>& entries);
    static void OnMzpEvent();
    static void ShowWebpage(const std::string& url);
    static void InitToast();
    static void OnToastPromotion();
};
