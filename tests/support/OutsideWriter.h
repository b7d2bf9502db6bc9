#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// Another program (a backup tool, a database browser) that writes a row to the company file each time the program
// shows a box, without waiting for any lock: SQLite refuses the write with "database is locked" while the program
// keeps the file, as it would refuse that program for as long as the box waited for the user. It uses the SQLite C
// API directly, so it is none of the program's connections. Its rows go to a table of its own, made as it starts.
class OutsideWriter
{
public:
    explicit OutsideWriter(const QString& file);
    ~OutsideWriter();
    OutsideWriter(const OutsideWriter&) = delete;
    OutsideWriter& operator=(const OutsideWriter&) = delete;

    // The boxes shown since it started whose write was refused, each as its text and SQLite's reason.
    QStringList refused() const
    {
        return m_refused;
    }
    // The boxes shown since it started.
    int boxes() const
    {
        return m_boxes;
    }

private:
    sqlite3* m_db = nullptr;
    QStringList m_refused;
    int m_boxes = 0;
};
