/*
 * Adds the shared database handler to the engine fixture, opening it after the engine is set up
 * and closing it before the engine goes.
 */
#include "DatabaseFixture.h"

#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"

namespace testing_support {

void DatabaseFixture::SetUp() {
    EngineFixture::SetUp();
    KQDBHandler::GetInstance()->Init();
}

void DatabaseFixture::TearDown() {
    KQDBHandler* db = KQDBHandler::GetInstance();
    db->SetReportedClientErr(nullptr);
    db->Close();
    EngineFixture::TearDown();
}

std::string DatabaseFixture::databasePath() const {
    return writable("data.db");
}

}  // namespace testing_support
