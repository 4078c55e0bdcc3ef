#pragma once
// The target of a download: after a successful transfer the body is written to the file
// name below the writable folder, through a temporary name renamed over the old file at the
// end, and the function gets (true, full path, user text); a failed transfer or a file that
// cannot be written (logged, the partial file removed) gives (false, file name, user text).
// The file name is a plain name, checked by the sender.

#include <functional>
#include <string>

#include "Classes/Network/KQCallbackBase.h"

class KQImageCallback : public KQCallbackBase {
public:
    using Function =
        std::function<void(bool ok, const std::string& path, const std::string& userText)>;
    KQImageCallback(Function function, std::string userText, std::string fileName, std::string url);
    void onNetworkResponse(KQHttpClient* client, KQHttpResponse* response) override;

private:
    // Writes the bytes to the path; false, logged, with nothing left behind, on failure.
    static bool Store(const std::string& path, const std::string& bytes);

    Function m_kFunction;
    std::string m_strUserText;
    std::string m_strFileName;
    std::string m_strUrl;
};
