#pragma once
// A reference that does not keep its object alive, for objects that are no shared pointers
// (dialogs and other nodes): the object keeps a KQLifeline member, and a callback that may
// outlive the object holds a KQWeakRef, which answers null once the object is destroyed.
//
//   class KQSomeDialog : public KQCCBDialog {
//   public:
//       const KQLifeline& GetLifeline() const { return m_kLifeline; }
//   private:
//       KQLifeline m_kLifeline;
//   };
//   manager->GetBands([self = KQWeakRef(dialog)](...) {
//       if (KQSomeDialog* dialog = self.get()) dialog->Fill(...);   // else dropped
//   });

#include <memory>

class KQLifeline {
public:
    KQLifeline() = default;
    KQLifeline(const KQLifeline&) = delete;
    KQLifeline& operator=(const KQLifeline&) = delete;

    // Expires when this lifeline is destroyed with its owner.
    std::weak_ptr<const int> Watch() const { return m_pToken; }

private:
    std::shared_ptr<const int> m_pToken = std::make_shared<const int>(0);
};

template <class T>
class KQWeakRef {
public:
    KQWeakRef() = default;
    // T answers GetLifeline(); null refers to nothing.
    explicit KQWeakRef(T* object)
        : m_pObject(object), m_kAlive(object ? object->GetLifeline().Watch() : Watch()) {}

    // The object while it exists, else null.
    T* get() const { return m_kAlive.expired() ? nullptr : m_pObject; }

private:
    using Watch = std::weak_ptr<const int>;
    T* m_pObject = nullptr;
    Watch m_kAlive;
};
