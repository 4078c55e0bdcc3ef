#pragma once
// One state of the special-offer machine: handles the request from the place the manager
// holds, and may move the manager to another state.

class KQSpecialOfferManagerImpl;

class KQSpecialOfferState {
public:
    explicit KQSpecialOfferState(KQSpecialOfferManagerImpl& manager) : m_kManager(manager) {}
    virtual ~KQSpecialOfferState() = default;
    KQSpecialOfferState(const KQSpecialOfferState&) = delete;
    KQSpecialOfferState& operator=(const KQSpecialOfferState&) = delete;

    virtual void handle() = 0;

protected:
    KQSpecialOfferManagerImpl& m_kManager;
};
