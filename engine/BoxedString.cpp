/*
 * Moves the text into a new object and returns it autoreleased.
 */
#include "BoxedString.h"

namespace engine {

BoxedString* BoxedString::create(std::string text) {
    return autoreleased(new BoxedString(std::move(text)));
}

}  // namespace engine
