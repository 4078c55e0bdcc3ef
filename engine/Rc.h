#pragma once
// Rc<T>: a holder of one count of an engine object (T derives from engine::Object).
//
//   Rc<Sprite> kept(sprite);                   // retains
//   Rc<Caller> made = makeRc<Caller>(fn);      // takes the new object's own count
//
// Copies retain, moves hand the count over, destruction and reset release.

#include <cstddef>
#include <utility>

namespace engine {

template <class T>
class Rc {
public:
    Rc() = default;
    Rc(std::nullptr_t) {}
    explicit Rc(T* object) : m_object(object) {
        if (m_object) {
            m_object->retain();
        }
    }
    // Takes over a count the caller already owns (a new object's first count).
    static Rc adopt(T* object) {
        Rc result;
        result.m_object = object;
        return result;
    }

    Rc(const Rc& other) : Rc(other.m_object) {}
    Rc(Rc&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    Rc(const Rc<U>& other) : Rc(other.get()) {}
    Rc& operator=(Rc other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~Rc() { reset(); }

    void reset() {
        if (T* object = std::exchange(m_object, nullptr)) {
            object->release();
        }
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const Rc& other) const { return m_object == other.m_object; }

private:
    T* m_object = nullptr;
};

template <class T, class... Args>
Rc<T> makeRc(Args&&... args) {
    return Rc<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace engine
