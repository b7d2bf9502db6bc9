#pragma once

#include <QByteArray>

#include <sys/types.h>

// A private X server (Xvfb) for tests that must see windows as a real X server shows them: titles, placement. Each
// test process starts its own on a free display number and stops it when done.
class XvfbServer
{
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server with one screen of the given size and waits until it accepts clients. False, with the
    // reason on stderr, when it cannot.
    bool start(int width, int height);
    // ":<number>", for DISPLAY.
    QByteArray display() const
    {
        return m_display;
    }

private:
    pid_t m_pid = -1;
    QByteArray m_display;
};
