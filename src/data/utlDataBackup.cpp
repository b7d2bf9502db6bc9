#include "data/utlData.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <sqlite3.h>

namespace
{

// Copies the open database into a new file with SQLite's online backup, which reads a consistent snapshot even
// while the connection stays open. Returns the error text, empty on success.
QString copyDatabase(sqlite3* source, const QString& path)
{
    sqlite3* target = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &target, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(target));
        sqlite3_close(target);
        return error;
    }
    sqlite3_busy_timeout(target, SQLiteDatabase::busyTimeout());
    QString error;
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) {
        error = QString::fromUtf8(sqlite3_errmsg(target));
    } else {
        const int step = sqlite3_backup_step(backup, -1);
        const int finish = sqlite3_backup_finish(backup);
        if (step != SQLITE_DONE) {
            error = QString::fromUtf8(sqlite3_errstr(step));
        } else if (finish != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(target));
        }
    }
    if (sqlite3_close(target) != SQLITE_OK && error.isEmpty()) {
        error = QString::fromUtf8(sqlite3_errmsg(target));
    }
    return error;
}

// Returns the error text, empty on success. The copy goes to a temporary file beside the target and is renamed over
// it only when complete, so a failed backup never leaves a damaged file where a good one was.
QString writeBackup(SQLiteDatabase& db, const QString& targetPath)
{
    if (!db.handle()) {
        return QStringLiteral("database is not open");
    }
    const QFileInfo target(targetPath);
    const char* openFile = sqlite3_db_filename(db.handle(), "main");
    if (target.exists() && openFile && *openFile
        && target.canonicalFilePath() == QFileInfo(QFile::decodeName(openFile)).canonicalFilePath()) {
        return QStringLiteral("the backup cannot replace the open database file");
    }
    if (target.isDir()) {
        return QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    }

    QTemporaryFile temp(target.absolutePath() + QLatin1Char('/') + target.fileName() + QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(false);
    if (!temp.open()) {
        return temp.errorString();
    }
    const QString tempPath = temp.fileName();
    temp.close();

    QString error = copyDatabase(db.handle(), tempPath);
    const QFileInfo source(openFile ? QFile::decodeName(openFile) : QString());
    if (error.isEmpty() && source.exists()) {
        // The temporary file is readable by its owner alone; the copy is as readable as the database it copies.
        QFile copy(tempPath);
        if (!copy.setPermissions(source.permissions())) {
            error = copy.errorString();
        }
    }
    if (error.isEmpty()) {
        // rename replaces an existing target in one step.
        std::error_code ec;
        std::filesystem::rename(
            QFile::encodeName(tempPath).toStdString(), QFile::encodeName(target.absoluteFilePath()).toStdString(), ec);
        if (ec) {
            error = QString::fromLocal8Bit(ec.message());
        }
    }
    if (!error.isEmpty()) {
        QFile::remove(tempPath);
    }
    return error;
}

} // namespace

namespace utlData
{

bool backupDb(SQLiteDatabase* db)
{
    if (!IsDbOpen(db)) {
        return false;
    }
    const std::optional<QString> file = Prompt::saveFileName(QStringLiteral("backup.db"));
    if (!file) {
        return false;
    }
    const QString error = writeBackup(*db, *file);
    if (!error.isEmpty()) {
        Prompt::message(QStringLiteral("Failed to create backup database. Error: ") + error);
        return false;
    }
    Prompt::message(QStringLiteral("Backup finished!"));
    return true;
}

} // namespace utlData
