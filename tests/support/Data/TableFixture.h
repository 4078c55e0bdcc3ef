#pragma once
// A data package (DataPackageFixture) for the table tests; the table registry and the store
// given to KQTableBase::Init start empty in every test, as all shared state does.

#include "support/Data/DataPackageFixture.h"

namespace testing_support {

class TableFixture : public DataPackageFixture {};

}  // namespace testing_support
