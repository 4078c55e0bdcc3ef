/*
 * Hands out autoreleased SubFileLoader objects, which a caller must retain to keep.
 */
#include "SubFileLoader.h"

namespace engine {

SubFileLoader* SubFileLoader::loader() {
    return autoreleased(new SubFileLoader);
}

}  // namespace engine
