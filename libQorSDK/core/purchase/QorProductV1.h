#pragma once
// A store product as the platform's store describes it; product lists map sku to product.

#include <map>
#include <string>

namespace qorsdk {

struct ProductV1 {
    std::string sku;
    std::string title;
    std::string description;
    // As the store formats it.
    std::string price;
    // 1 for every product received.
    int received = 0;
};

using ProductListV1 = std::map<std::string, ProductV1>;

}  // namespace qorsdk
