#pragma once
// A data package (DataPackageFixture) and an empty table registry: the tables loaded in one
// test and the store given to KQTableBase::Init are forgotten before and after it.

#include "support/DataPackageFixture.h"

namespace testing_support {

class TableFixture : public DataPackageFixture {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testing_support
