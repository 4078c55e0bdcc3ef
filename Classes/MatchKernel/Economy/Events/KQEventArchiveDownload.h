#pragma once
// Keeps a live event's archive in the writable folder current: a cached archive whose MD5 is
// exactly the event's ".hash" text is kept; otherwise the archive is downloaded to the
// ".down" name and replaces the cached one only when its MD5 matches the hash (in either case,
// line ends aside), so that a failed or damaged download never costs the archive in use. The
// completion runs once, on the main thread, unless the object is gone by then.
//
//   KQEventArchiveDownload download({"week_event.zip", "week_event.zip.down", "Week event"});
//   download.Start(desc.m_strDataUrl, newEvent, [](bool ready, bool downloaded) { ... });

#include <functional>
#include <memory>
#include <string>

class KQEventArchiveDownload {
public:
    struct Names {
        const char* archive;
        const char* download;
        // Starts each log line ("Week event").
        const char* event;
    };
    // ready: the archive on disk is the event's; downloaded: it was downloaded just now.
    using Completion = std::function<void(bool ready, bool downloaded)>;

    explicit KQEventArchiveDownload(Names names) : m_kNames(names) {}

    // force: download even when a cached archive matches (a new event).
    void Start(const std::string& dataUrl, bool force, Completion completion);
    // The archive's full path.
    std::string ArchivePath() const;

private:
    // The remote hash when it was fetched already, else empty: it is fetched first.
    void Download(const std::string& remoteHash);
    void OnDownloaded(bool ok, const std::string& remoteHash);
    void Finish(bool ready, bool downloaded);

    Names m_kNames;
    std::string m_strDataUrl;
    Completion m_fnCompletion;
    // Replies hold this weakly: one that arrives after the object is gone does nothing.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};
