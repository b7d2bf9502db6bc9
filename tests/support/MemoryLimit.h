#pragma once

#include <QtGlobal>

// Lets this process's writable memory grow by at most `allowance` bytes past what it holds now, so that a larger
// allocation fails as it would on a machine out of memory, however much the heap kept of what was freed before: the
// free stretches that could serve one are held until liftMemoryLimit. Only for a forked child (runInChild): the limit
// stays until liftMemoryLimit. False when the limit could not be set. AddressSanitizer maps more than any such limit
// lets through.
bool limitMemory(qint64 allowance);
void liftMemoryLimit();
