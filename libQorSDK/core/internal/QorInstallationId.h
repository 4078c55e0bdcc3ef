#pragma once
// A random id made once per installation: 32 lower-case hexadecimal characters kept in a
// file of the writable folder that only the owner may read.
//
//   std::string id = QorInstallationId("device_id");

#include <string>

// The id kept in the named file of the writable folder; when the file is missing or does
// not hold an id, a new one is made and written. A failed write is logged at level 2 and the
// new id answered all the same (the next start then makes another).
std::string QorInstallationId(const std::string& fileName);
