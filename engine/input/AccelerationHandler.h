#pragma once
// What receives the device's accelerometer readings from the Accelerometer (layers with
// their accelerometer switched on). In g, device axes.

namespace engine {

class AccelerationHandler {
public:
    virtual ~AccelerationHandler() = default;

    virtual void onAcceleration(float x, float y, float z) = 0;
};

}  // namespace engine
