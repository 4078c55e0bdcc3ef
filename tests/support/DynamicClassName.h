#pragma once
// The name of an object's dynamic class as the source writes it ("KQRateLayer", not its mangled
// form), for checks that a registration makes that very class and not a bare base.
//
//   EXPECT_EQ(testing_support::DynamicClassName(*node), "KQRateLayer");

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace testing_support {

// "" when the name does not demangle.
template <class T>
std::string DynamicClassName(const T& object) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : "";
}

}  // namespace testing_support
