/*
 * Gives the abstract storage interface its virtual destructor, defined out of line.
 */
#include "KQScriptLocalStorageInterface.h"

KQScriptLocalStorageInterface::~KQScriptLocalStorageInterface() = default;
