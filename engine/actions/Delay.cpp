/*
 * Builds and copies a timed action whose update does nothing.
 */
#include "Delay.h"

namespace engine {

Delay* Delay::create(float duration) {
    return autoreleased(new Delay(duration));
}

Delay* Delay::clone() const {
    return create(duration());
}

}  // namespace engine
