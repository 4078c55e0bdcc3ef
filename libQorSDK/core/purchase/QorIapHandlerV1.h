#pragma once
// The v1 purchase handler; its store flow lives with the platform's purchase bridge.
// Init, with the opened SDK database, answers whether the handler is ready.

#include <memory>
#include <string>
#include <vector>

namespace qorsdk {

class QorDBHandler;
class QorIAPListenerV1;

class QorIapHandlerV1 {
public:
    virtual ~QorIapHandlerV1() = default;
    virtual bool Init(QorDBHandler* database) = 0;
    // Asks the store for the products; their descriptions reach the game's purchase listener.
    virtual void RequestProducts(const std::vector<std::string>& skus) = 0;
    // Starts the purchase of the product; the result reaches the game's purchase listener.
    virtual void BuyProduct(const std::string& sku) = 0;

    // The handler of this platform (CMake).
    static std::unique_ptr<QorIapHandlerV1> CreateIapHandler();

    // The game's purchase listener, or null (then reports are dropped).
    static QorIAPListenerV1* GetListener();
};

}  // namespace qorsdk
