#pragma once
// The facade through which the game reaches the SDK's platform services.
// Created on first use (the first log line already creates it) and never destroyed.

#include <memory>
#include <string>

#include "QorPlatformUtil.h"

class QorSDKUtil {
public:
    static QorSDKUtil* getInstance();

    QorPlatformUtil* GetPlatformUtil() const;
    // Replaces the platform utility (tests, other front ends); returns the previous one.
    std::unique_ptr<QorPlatformUtil> SetPlatformUtil(std::unique_ptr<QorPlatformUtil> util);

    void qorNsLog(const std::string& text);

private:
    QorSDKUtil();
    void initPlatformUtil();

    std::unique_ptr<QorPlatformUtil> m_pPlatformUtil;
};
