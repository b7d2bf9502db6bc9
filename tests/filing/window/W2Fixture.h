#pragma once

#include "support/VoviTest.h"

#include <QVariantMap>

#include <memory>

// A company database with the schema, the record layouts and saved employer, preparer and W-2 parameter rows.
class W2Fixture : public VoviTest
{
protected:
    void SetUp() override;

public:
    // An empty company database in memory, for a forked child, which must not use its parent's connection.
    static std::unique_ptr<SQLiteDatabase> memoryDatabase();
    // Saves the Company, Preparer and Params rows the builder needs.
    void saveParameters();
    // Inserts one employee; values are column -> value, bound as given. Returns its rowid.
    qint64 addEmployee(const QVariantMap& values);
    qint64 addEmployee(qint64 rowid, const QVariantMap& values);
    // Runs buildW2 and exportFile to path; returns the first failure's text, empty on success.
    QString buildAndExport(const QString& path);
    // The queued records as "SeqNo FileName EmpKey" lines, the record text left out.
    QStringList queue(const QString& table = QStringLiteral("FileOutWrk"));

    SQLiteDatabase* db = nullptr;
};
