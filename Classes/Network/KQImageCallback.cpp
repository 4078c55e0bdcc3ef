/*
 * Saves a downloaded body as a file and reports the outcome through one function.
 * onNetworkResponse deals with the failures first, then Store writes the bytes and moves them into
 * place. The function gets the full path on success only; the failure branches pass the bare file
 * name.
 */
#include "KQImageCallback.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Classes/Network/KQHttpResponse.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorLog.h"

KQImageCallback::KQImageCallback(Function function, std::string userText, std::string fileName,
                                 std::string url)
    : m_kFunction(std::move(function)),
      m_strUserText(std::move(userText)),
      m_strFileName(std::move(fileName)),
      m_strUrl(std::move(url)) {}

void KQImageCallback::onNetworkResponse(KQHttpClient*, KQHttpResponse* response) {
    if (!m_kFunction) {
        QorLog(2, "KQImageCallback, no response function");
        return;
    }
    if (response == nullptr) {
        m_kFunction(false, m_strFileName, m_strUserText);
        return;
    }
    // A whole reply with another status, such as 404, ends here too, so an error page is not
    // stored as the download.
    if (!response->isSucceed()) {
        QorLog(2, "NET: download of %s failed: %s", m_strUrl.c_str(),
               response->getErrorBuffer().c_str());
        m_kFunction(false, m_strFileName, m_strUserText);
        return;
    }
    const std::string path = engine::FileUtils::shared().writablePath() + m_strFileName;
    if (!Store(path, response->getResponseData())) {
        m_kFunction(false, m_strFileName, m_strUserText);
        return;
    }
    m_kFunction(true, path, m_strUserText);
}

// Through a temporary name, so that a failed write never leaves a cut file under the name.
bool KQImageCallback::Store(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        QorLog(2, "NET: cannot create %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose writes out what is still buffered, so a full disk may show only here. It runs after a
    // short write as well, which releases the handle before the temporary file is removed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        QorLog(2, "NET: cannot write %s: %s", path.c_str(), std::strerror(errno));
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
