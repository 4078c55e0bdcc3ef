#pragma once
// How loaders apply one reading of a property: applied when there is one, and false (the
// wrong type) when there is none.

#include <optional>

namespace engine {

template <class T, class Apply>
bool applied(const std::optional<T>& reading, Apply apply) {
    if (!reading) {
        return false;
    }
    apply(*reading);
    return true;
}

}  // namespace engine
