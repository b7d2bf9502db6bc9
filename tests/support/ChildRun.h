#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What a forked child did: the text its body returned, and how it ended ("" when the body returned and the child
// exited; otherwise why not: what the body threw, or that it was stopped after hanging).
struct ChildRun
{
    QByteArray output;
    QString failure;
};

// Runs body in a forked child and waits for it. A child that has not finished after `seconds` is stopped, so that a
// hang fails the test instead of blocking the suite; one whose body throws ends at once. The child must not touch the
// parent's SQLite connections: it opens its own (an in-memory database is out of reach of any file limit it sets).
ChildRun runInChild(const std::function<QByteArray()>& body, unsigned seconds = 20);
