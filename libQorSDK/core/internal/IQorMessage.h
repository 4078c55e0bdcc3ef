#pragma once
// A unit of work for the render thread, queued through QorMessageQueue from any thread.
// A non-zero unique code makes a second pending copy a duplicate; 0 never is one.
// ReadyForHandle lets a message wait in the queue for a later drain; it runs under the
// queue's lock and must not add messages.

class IQorMessage {
public:
    virtual ~IQorMessage() = default;
    // The work, on the render thread.
    virtual void Handle() = 0;
    virtual int GetUniqueCode() const { return m_iUniqueCode; }
    virtual void SetUniqueCode(int code) { m_iUniqueCode = code; }
    virtual bool ReadyForHandle() { return true; }

private:
    int m_iUniqueCode = 0;
};
