/*
 * Caps the process's address space at its current mapped size plus an allowance, read from
 * /proc/self/status, and lifts the cap again.
 */
#include "support/AddressLimit.h"

#include <QByteArray>
#include <QFile>

#include <sys/resource.h>

bool limitAddressSpace(qint64 allowance)
{
    QFile status(QStringLiteral("/proc/self/status"));
    qint64 mappedKb = -1;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmSize:")) {
                // A line such as "VmSize:  123456 kB" yields 123456, in kB.
                mappedKb = line.mid(7).trimmed().split(' ').value(0).toLongLong();
            }
        }
    }
    // False when the status file cannot be read or has no VmSize line.
    if (mappedKb < 0) {
        return false;
    }
    // The hard limit stays, so that the soft one can be lifted again.
    rlimit limit {};
    getrlimit(RLIMIT_AS, &limit);
    // For example, 1000 kB mapped and an allowance of 4096 give a soft limit of 1028096 bytes.
    limit.rlim_cur = static_cast<rlim_t>(mappedKb * 1024 + allowance);
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

void liftAddressLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_AS, &limit);
    // Raises the soft limit back to the hard one, which limitAddressSpace left in place.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_AS, &limit);
}
