#include "support/MemoryLimit.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace
{
std::vector<void*> heldFreeMemory;

// What malloc has taken from the system, in use or free.
size_t heapFromSystem()
{
    const struct mallinfo2 info = mallinfo2();
    return info.arena + info.hblkhd;
}

// Memory the heap already holds is past any limit's reach: an allocation too big for the allowance could still be
// served from what an earlier test freed. Every free stretch that could serve one is taken, until only new memory
// is left.
void holdFreeMemoryOver(qint64 allowance)
{
    const size_t size = static_cast<size_t>(allowance) + 1;
    for (;;) {
        const size_t before = heapFromSystem();
        void* p = std::malloc(size);
        if (!p) {
            return;
        }
        if (heapFromSystem() != before) {
            std::free(p);
            return;
        }
        heldFreeMemory.push_back(p);
    }
}

// VmData in bytes, or -1. Read without the heap, which would grow by what it measures.
qint64 writableBytes()
{
    char text[8192];
    const int fd = ::open("/proc/self/status", O_RDONLY);
    if (fd < 0) {
        return -1;
    }
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) {
        return -1;
    }
    text[n] = '\0';
    const char* line = std::strstr(text, "\nVmData:");
    return line ? std::strtoll(line + 8, nullptr, 10) * 1024 : -1;
}
} // namespace

bool limitMemory(qint64 allowance)
{
    holdFreeMemoryOver(allowance);
    // The free top of the heap would let a larger allocation through as well.
    malloc_trim(0);
    const qint64 writable = writableBytes();
    if (writable < 0) {
        return false;
    }
    // Writable memory, not address space: the heap of a thread is reserved whole and made writable as it grows, so
    // under an address-space limit an allocation could still grow the heap of a thread an earlier test started. The
    // hard limit stays, so that the soft one can be lifted again.
    rlimit limit {};
    getrlimit(RLIMIT_DATA, &limit);
    limit.rlim_cur = static_cast<rlim_t>(writable + allowance);
    return setrlimit(RLIMIT_DATA, &limit) == 0;
}

void liftMemoryLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_DATA, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_DATA, &limit);
    for (void* p : heldFreeMemory) {
        std::free(p);
    }
    heldFreeMemory.clear();
}
