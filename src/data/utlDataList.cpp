#include "data/utlData.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"

#include <QTreeWidget>

namespace
{
const char* const FilledAtVersion = "vovi_filledAtVersion";
// A cell's text as the file stores it, kept only where the text shown would not give back its bytes.
constexpr int StoredBytesRole = Qt::UserRole + 1;
} // namespace

namespace utlData
{

bool loadList(SQLiteDatabase* db, const QString& sql, qint64 id, QTreeWidget* list)
{
    if (!IsDbOpen(db)) {
        return false;
    }
    list->clear();
    list->setProperty(FilledAtVersion, QVariant());
    try {
        // The version and the rows are read in one transaction, so no other program's write can come between them.
        SQLiteTransaction reading(*db, SQLiteTransaction::Intent::Read);
        const qint64 version = db->DataVersion();
        auto rows = id != 0 ? db->SelectSQL(sql, {id}) : db->SelectSQL(sql);
        const int columns = rows->ColumnCount();
        // A list with more columns than the query keeps the extra ones.
        if (list->columnCount() < columns) {
            list->setColumnCount(columns);
        }
        QTreeWidgetItem* header = list->headerItem();
        for (int c = 0; c < columns; ++c) {
            header->setText(c, rows->ColumnNameAt(c));
        }
        for (; !rows->AfterLastRow(); rows->MoveToNextRow()) {
            auto* item = new QTreeWidgetItem(list);
            for (int c = 0; c < columns; ++c) {
                // NULL (a payee stored without a name) shows as empty text.
                const QByteArrayView bytes = rows->BytesAt(c);
                item->setText(c, QString::fromUtf8(bytes));
                if (!decodesExactly(bytes)) {
                    item->setData(c, StoredBytesRole, bytes.toByteArray());
                }
            }
        }
        rows.reset();
        reading.commit();
        // Column 0 carries the rowid that the selection handlers read back; the user never sees it.
        list->setColumnHidden(0, true);
        list->setProperty(FilledAtVersion, version);
        return true;
    } catch (const DatabaseException& e) {
        Prompt::message(QStringLiteral("DBError: ") + e.Message());
    }
    return false;
}

std::optional<qint64> filledAtVersion(const QTreeWidget* list)
{
    const QVariant version = list->property(FilledAtVersion);
    if (!version.isValid()) {
        return std::nullopt;
    }
    return version.toLongLong();
}

QByteArray listedBytes(const QTreeWidgetItem& item, int column)
{
    const QVariant stored = item.data(column, StoredBytesRole);
    return stored.isValid() ? stored.toByteArray() : item.text(column).toUtf8();
}

void clearList(QTreeWidget* list)
{
    list->clear();
    list->setProperty(FilledAtVersion, QVariant());
}

} // namespace utlData
