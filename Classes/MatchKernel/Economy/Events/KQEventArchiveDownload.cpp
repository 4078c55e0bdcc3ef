/*
 * Checks a cached archive against the MD5 text served beside it and replaces it only with verified
 * bytes. Start either finishes at once on a match or hands over to Download, which needs a hash
 * before it requests the archive. OnDownloaded then checks the temporary file and renames it over
 * the cached one. Each path that reaches an outcome ends in Finish, which gives up the stored
 * completion. The replies share the URL and completion held in the object, so they test the alive
 * token before they touch it.
 */
#include "KQEventArchiveDownload.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <utility>

#include "Classes/Network/KQGameNetwork.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

std::string WritableFile(const char* name) {
    return engine::FileUtils::shared().writablePath() + name;
}

// The hash text as the service writes it: hex digits in either case, maybe with a line end.
bool HashMatches(const std::string& digest, std::string hash) {
    // The lambda takes unsigned char because std::isspace and std::tolower are undefined for
    // negative char values. A served "AB12" with a line end becomes "ab12" before the comparison.
    std::erase_if(hash, [](unsigned char c) { return std::isspace(c) != 0; });
    std::transform(hash.begin(), hash.end(), hash.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the served text is lowered, so the digest must already be in lower case. A hash of
    // nothing but white space is empty by now and matches nothing.
    return !hash.empty() && hash == digest;
}

}  // namespace

std::string KQEventArchiveDownload::ArchivePath() const {
    return WritableFile(m_kNames.archive);
}

void KQEventArchiveDownload::Start(const std::string& dataUrl, bool force, Completion completion) {
    m_strDataUrl = dataUrl;
    m_fnCompletion = std::move(completion);
    // A forced start looks the same as a missing file from here on. The old archive stays on disk
    // and is replaced only once the new one is verified.
    const std::optional<std::string> cached =
        force ? std::nullopt : engine::FileUtils::shared().readAll(ArchivePath());
    if (!cached) {
        Download("");
        return;
    }
    const std::string local = QorCrypto::CalcMD5(*cached);
    std::weak_ptr<bool> alive = m_pAlive;
    KQGameNetwork::GetHTTPText(m_strDataUrl + ".hash",
                               [this, alive, local](bool ok, const std::string& remote) {
                                   // The lambda holds a raw this, so the token has to be tested
                                   // before any member is used.
                                   if (!alive.lock()) {
                                       return;
                                   }
                                   if (ok) {
                                       QorLog("Local md5  = %s", local.c_str());
                                       QorLog("Remote md5 = %s", remote.c_str());
                                   }
                                   // This comparison is exact, unlike HashMatches: a hash in
                                   // capitals or with a line end leads to a download even when the
                                   // cached bytes are the same.
                                   if (ok && remote == local) {
                                       Finish(true, false);
                                   } else {
                                       // After a failed request the empty string makes Download
                                       // ask for the hash once more, so a cached archive gets a
                                       // second chance to be checked before the event is reported
                                       // as not ready.
                                       Download(ok ? remote : "");
                                   }
                               });
}

// Runs in one or two passes. With an empty hash it fetches one and calls itself with the result;
// that text is known to be non-empty, so the second pass goes straight to the archive and the
// recursion cannot repeat.
void KQEventArchiveDownload::Download(const std::string& remoteHash) {
    std::weak_ptr<bool> alive = m_pAlive;
    if (remoteHash.empty()) {
        // A download is only taken when it matches the event's hash, so that comes first.
        KQGameNetwork::GetHTTPText(m_strDataUrl + ".hash",
                                   [this, alive](bool ok, const std::string& remote) {
                                       if (!alive.lock()) {
                                           return;
                                       }
                                       if (!ok || remote.empty()) {
                                           QorLog(2,
                                                  "%s: DownloadDataFromServer failed! (no hash "
                                                  "at the data URL)",
                                                  m_kNames.event);
                                           Finish(false, false);
                                           return;
                                       }
                                       Download(remote);
                                   });
        return;
    }
    QorLog("%s: DownloadDataFromServer begin!", m_kNames.event);
    KQGameNetwork::DownloadImage(
        m_strDataUrl, m_kNames.download, "",
        [this, alive, remoteHash](bool ok, const std::string&, const std::string&) {
            if (alive.lock()) {
                OnDownloaded(ok, remoteHash);
            }
        },
        true);
}

void KQEventArchiveDownload::OnDownloaded(bool ok, const std::string& remoteHash) {
    const std::string download = WritableFile(m_kNames.download);
    // The bytes are read back from disk, so the hash covers what was really written. A failed
    // request and an unreadable file both end up as no bytes.
    const std::optional<std::string> bytes =
        ok ? engine::FileUtils::shared().readAll(download) : std::nullopt;
    if (!bytes) {
        QorLog(2, "%s: DownloadDataFromServer failed!", m_kNames.event);
        Finish(false, false);
        return;
    }
    if (!HashMatches(QorCrypto::CalcMD5(*bytes), remoteHash)) {
        QorLog(2,
               "%s: DownloadDataFromServer failed! (the download does not match its hash; the "
               "cached archive is kept)",
               m_kNames.event);
        // The rejected file is deleted under its temporary name; the archive at ArchivePath is not
        // touched.
        std::remove(download.c_str());
        Finish(false, false);
        return;
    }
    // A rename replaces the cached archive whole or not at all.
    if (std::rename(download.c_str(), ArchivePath().c_str()) != 0) {
        QorLog(2, "%s: DownloadDataFromServer failed! (cannot replace %s)", m_kNames.event,
               m_kNames.archive);
        Finish(false, false);
        return;
    }
    QorLog("%s: DownloadDataFromServer success!", m_kNames.event);
    Finish(true, true);
}

void KQEventArchiveDownload::Finish(bool ready, bool downloaded) {
    // Taken first: the completion may start the next check.
    Completion completion = std::move(m_fnCompletion);
    // An empty completion is allowed and skipped. No member is used after the call, and callers
    // return right after Finish; keep it that way, because the completion may drop this object.
    if (completion) {
        completion(ready, downloaded);
    }
}
