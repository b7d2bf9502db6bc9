#pragma once

#include <QtGlobal>

// Lets this process's address space grow by at most `allowance` bytes past what it maps now, so that a larger
// allocation fails as it would on a machine out of memory. Only for a forked child (runInChild): the limit stays until
// liftAddressLimit. False when the limit could not be set. AddressSanitizer maps more than any such limit lets through.
bool limitAddressSpace(qint64 allowance);
void liftAddressLimit();
