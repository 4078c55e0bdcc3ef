/*
 * Nests the table reset inside the package's lifetime: set up after it, cleared before it goes.
 */
#include "TableFixture.h"

#include "Classes/MatchKernel/Data/KQTableBase.h"

namespace testing_support {

void TableFixture::SetUp() {
    DataPackageFixture::SetUp();
    KQTableBase::ResetForTests();
}

void TableFixture::TearDown() {
    KQTableBase::ResetForTests();
    DataPackageFixture::TearDown();
}

}  // namespace testing_support
