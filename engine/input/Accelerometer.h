#pragma once
// Hands each accelerometer reading to every registered handler, in registration order.
//
//   Accelerometer::shared().add(layer);
//   Accelerometer::inject(0.1f, -0.9f, 0.2f);   // layer->onAcceleration(0.1, -0.9, 0.2)
//
// Handlers are not retained: a handler removes itself before it goes. One added while a
// reading is delivered hears from the next on; one removed is skipped at once. Render thread
// only.

#include <memory>
#include <vector>

namespace engine {

class AccelerationHandler;

class Accelerometer {
public:
    // The process-wide instance, created on first use; dropped by engine::resetForTests().
    static Accelerometer& shared();
    static void purgeShared();
    // A reading from the device (or a test) to the shared instance.
    static void inject(float x, float y, float z);

    Accelerometer() = default;
    Accelerometer(const Accelerometer&) = delete;
    Accelerometer& operator=(const Accelerometer&) = delete;

    // Registering a handler twice is a programming error (fatal); removing an unknown one
    // does nothing.
    void add(AccelerationHandler* handler);
    void remove(AccelerationHandler* handler);
    bool has(const AccelerationHandler* handler) const;
    void deliver(float x, float y, float z);

private:
    struct Entry {
        AccelerationHandler* handler;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Entry>> m_entries;  // registration order
};

}  // namespace engine
