#include "data/BoundPanel.h"
#include "data/utlData.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <vector>

namespace
{

enum class Kind
{
    TextField,
    TextArea,
    CheckBox,
    Popup,
    Other,
};

// What one control means to the binding. The kinds are tested in a fixed order (text field, text area, check box,
// popup) and only the kind and the name decide; column is empty for a control that is not bound.
struct Binding
{
    Kind kind = Kind::Other;
    QString column;
    // Check boxes: what is stored when ticked and when not.
    QString ticked;
    QString unticked;
    // A prefixed check box stores a letter or nothing, so it loads as ticked for any non-empty text.
    bool prefixed = false;
};

bool startsWith(const QString& name, const char* prefix)
{
    return name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

Binding bindingOf(QWidget* control)
{
    const QString name = control->objectName();
    Binding b;
    if (qobject_cast<QLineEdit*>(control)) {
        b.kind = Kind::TextField;
        b.column = name;
    } else if (qobject_cast<QPlainTextEdit*>(control)) {
        b.kind = Kind::TextArea;
        b.column = name;
    } else if (qobject_cast<QCheckBox*>(control)) {
        b.kind = Kind::CheckBox;
        static const struct
        {
            const char* prefix;
            const char* value;
        } prefixes[] = {{"s_", "1"}, {"p_", "P"}, {"t_", "T"}};
        for (const auto& p : prefixes) {
            if (startsWith(name, p.prefix)) {
                b.column = name.mid(2);
                b.ticked = QLatin1String(p.value);
                b.prefixed = true;
                return b;
            }
        }
        b.column = name;
        b.ticked = QStringLiteral("1");
        b.unticked = QStringLiteral("0");
    } else if (qobject_cast<QComboBox*>(control)) {
        b.kind = Kind::Popup;
        // A popup with "_" in its name mirrors its choice into a hidden text field, which is bound instead.
        if (!name.contains(QLatin1Char('_'))) {
            b.column = name;
        }
    }
    return b;
}

bool isIdField(const QWidget* control)
{
    return control->objectName().compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0;
}

// Same rule as PopupMenu::SelectRowWithText: first row whose text equals, ignoring case; none leaves no selection.
void selectRowWithText(QComboBox* popup, const QString& text)
{
    for (int i = 0; i < popup->count(); ++i) {
        if (popup->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            popup->setCurrentIndex(i);
            return;
        }
    }
    popup->setCurrentIndex(-1);
}

void applyColumn(QWidget* control, const Binding& b, const DatabaseColumn& value)
{
    switch (b.kind) {
    case Kind::TextField:
        static_cast<QLineEdit*>(control)->setText(value.StringValue());
        break;
    case Kind::TextArea:
        static_cast<QPlainTextEdit*>(control)->setPlainText(value.StringValue());
        break;
    case Kind::CheckBox:
        static_cast<QCheckBox*>(control)->setChecked(b.prefixed ? !value.StringValue().isEmpty()
                                                                : value.IntegerValue() != 0);
        break;
    case Kind::Popup:
        // An empty column means nothing was chosen: the popup keeps what it shows.
        if (!value.StringValue().isEmpty()) {
            selectRowWithText(static_cast<QComboBox*>(control), value.StringValue());
        }
        break;
    case Kind::Other:
        break;
    }
}

// The column/value pairs a save writes, in control order. The hidden Id is the row's address, never a value.
QList<QPair<QString, QString>> savedValues(const BoundPanel* panel)
{
    QList<QPair<QString, QString>> values;
    for (QWidget* control : panel->controls()) {
        const Binding b = bindingOf(control);
        if (b.column.isEmpty()) {
            continue;
        }
        switch (b.kind) {
        case Kind::TextField:
            if (!isIdField(control)) {
                // Amounts are typed with thousands separators; the real columns need the bare number.
                values.append({b.column, static_cast<QLineEdit*>(control)->text().remove(QLatin1Char(','))});
            }
            break;
        case Kind::TextArea:
            values.append({b.column, static_cast<QPlainTextEdit*>(control)->toPlainText()});
            break;
        case Kind::CheckBox:
            values.append({b.column, static_cast<QCheckBox*>(control)->isChecked() ? b.ticked : b.unticked});
            break;
        case Kind::Popup: {
            auto* popup = static_cast<QComboBox*>(control);
            values.append({b.column, popup->currentIndex() < 0 ? QString() : popup->currentText()});
            break;
        }
        case Kind::Other:
            break;
        }
    }
    return values;
}

// The columns a save writes, which are those a load keeps as the panel's record.
QStringList savedColumns(const BoundPanel* panel)
{
    QStringList columns;
    for (const auto& value : savedValues(panel)) {
        columns << value.first;
    }
    return columns;
}

qint64 insertRow(SQLiteDatabase& db, const BoundPanel* panel, const QString& table)
{
    DatabaseRow row;
    for (const auto& value : savedValues(panel)) {
        row.setColumn(value.first, value.second);
    }
    db.AddRow(table, row);
    // The rowid of this connection's insert; reading it back from the table could pick up another row's.
    return db.LastRowID();
}

void updateRow(SQLiteDatabase& db, const BoundPanel* panel, const QString& table, qint64 rowid)
{
    QStringList assignments;
    QVariantList values;
    for (const auto& value : savedValues(panel)) {
        assignments << SQLiteDatabase::quoteIdentifier(value.first) + QStringLiteral(" = ?");
        values << value.second;
    }
    if (assignments.isEmpty()) {
        return;
    }
    values << rowid;
    db.ExecuteSQL(QStringLiteral("UPDATE ") + SQLiteDatabase::quoteIdentifier(table) + QStringLiteral(" SET ")
                      + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
                  values);
}

void deleteRow(SQLiteDatabase& db, const QString& table, qint64 rowid)
{
    db.ExecuteSQL(QStringLiteral("DELETE FROM ") + SQLiteDatabase::quoteIdentifier(table)
                      + QStringLiteral(" WHERE rowid = ?"),
                  {rowid});
}

// Whether the row with this rowid still holds the record the panel shows. SQLite takes an update or delete of a
// missing rowid as no error, and one of a rowid that now names another record as an ordinary write.
utlData::SaveOutcome confirmShownRow(SQLiteDatabase& db, const BoundPanel* panel, const QString& table, qint64 rowid)
{
    const std::optional<StoredRecord>& shown = panel->shownRecord();
    const StoredRecord* record = shown && shown->rowid() == rowid ? &*shown : nullptr;
    const std::optional<StoredRecord> now
        = StoredRecord::read(db, table, record ? record->columns() : QStringList(), rowid);
    if (!now) {
        // The rowid alone cannot tell a removal from a renumbering.
        return record && record->findIn(db, table) ? utlData::SaveOutcome::Moved : utlData::SaveOutcome::NoRow;
    }
    return record && record->sameAs(*now) ? utlData::SaveOutcome::Stored : utlData::SaveOutcome::Changed;
}

} // namespace

namespace utlData
{

bool loadDTC(SQLiteDatabase* db, const QString& sql, qint64 id, BoundPanel* panel)
{
    return loadRecord(db, sql, id, panel) != LoadOutcome::Failed;
}

LoadOutcome loadRecord(SQLiteDatabase* db, const QString& sql, qint64 id, BoundPanel* panel, bool emptyFirst)
{
    if (!IsDbOpen(db)) {
        return LoadOutcome::Failed;
    }
    try {
        auto rows = id != 0 ? db->SelectSQL(sql, {id}) : db->SelectSQL(sql);
        if (rows->AfterLastRow()) {
            return LoadOutcome::NoRow;
        }
        // Every column is read before any control changes, so a query out of step with the panel leaves the panel
        // as it was rather than half loaded (a half-loaded panel saved later would mix two records).
        std::vector<std::pair<QWidget*, DatabaseColumn>> plan;
        QList<QPair<QString, QVariant>> record;
        qint64 rowid = 0;
        for (QWidget* control : panel->controls()) {
            const Binding b = bindingOf(control);
            if (b.column.isEmpty()) {
                continue;
            }
            plan.emplace_back(control, rows->Column(b.column));
            if (isIdField(control)) {
                rowid = plan.back().second.IntegerValue();
            } else {
                record.append({b.column, plan.back().second.NativeValue()});
            }
        }
        rows->Close();
        if (emptyFirst) {
            clearDTC(panel);
        }
        for (const auto& [control, value] : plan) {
            applyColumn(control, bindingOf(control), value);
        }
        panel->setShownRecord(StoredRecord(rowid, std::move(record)));
        panel->setShownValues(savedValues(panel));
        panel->setLoadFailure(std::nullopt);
        return LoadOutcome::Loaded;
    } catch (const DatabaseException& e) {
        Prompt::message(QStringLiteral("Form Load Error: ") + e.Message());
        panel->setLoadFailure(BoundPanel::LoadFailure {e.Message(), e.IsBusy()});
    } catch (const InvalidArgumentException& e) {
        Prompt::message(QStringLiteral("Form Load Error: ") + e.Message());
        panel->setLoadFailure(BoundPanel::LoadFailure {e.Message(), false});
    }
    return LoadOutcome::Failed;
}

QString saveDTC(SQLiteDatabase* db,
                BoundPanel* panel,
                const QString& table,
                const QString& mode,
                const QString& id,
                SaveOutcome* outcome,
                QString* error)
{
    SaveOutcome done = SaveOutcome::Failed;
    QString result;
    const QString m = mode.toLower();
    const bool insert = m == QLatin1String("i");
    const bool update = m == QLatin1String("u");
    const bool remove = m == QLatin1String("d");
    if (IsDbOpen(db) && (insert || update || remove)) {
        try {
            // An id that is not a number addresses no row (rowid 0 is never assigned by SQLite).
            qint64 rowid = id.trimmed().toLongLong();
            // The check and the write are one transaction: no other program can slip in between.
            SQLiteTransaction transaction(*db);
            done = insert ? SaveOutcome::Stored : confirmShownRow(*db, panel, table, rowid);
            std::optional<StoredRecord> shown = panel->shownRecord();
            if (done == SaveOutcome::Stored) {
                if (insert) {
                    rowid = insertRow(*db, panel, table);
                } else if (update) {
                    updateRow(*db, panel, table, rowid);
                } else {
                    deleteRow(*db, table, rowid);
                }
                // Read back as stored: numeric text typed into a REAL column is kept as a number.
                shown = remove ? std::nullopt : StoredRecord::read(*db, table, savedColumns(panel), rowid);
                if (shown) {
                    shown->setListedAt(db->DataVersion());
                }
            }
            transaction.commit();
            if (done == SaveOutcome::Stored) {
                panel->setShownValues(remove ? std::nullopt : std::optional(savedValues(panel)));
            }
            panel->setShownRecord(std::move(shown));
            if (insert) {
                result = QString::number(rowid);
            }
        } catch (const DatabaseException& e) {
            done = SaveOutcome::Failed;
            if (error) {
                *error = e.Message();
            } else {
                Prompt::message(QStringLiteral("Form Save Error: ") + e.Message());
            }
        }
    }
    if (outcome) {
        *outcome = done;
    }
    return result;
}

bool showsUnchanged(const BoundPanel* panel)
{
    return panel->shownRecord() && panel->shownValues() && *panel->shownValues() == savedValues(panel);
}

void clearDTC(BoundPanel* panel)
{
    panel->setShownRecord(std::nullopt);
    panel->setShownValues(std::nullopt);
    panel->setLoadFailure(std::nullopt);
    for (QWidget* control : panel->controls()) {
        switch (bindingOf(control).kind) {
        case Kind::TextField:
            static_cast<QLineEdit*>(control)->clear();
            break;
        case Kind::TextArea:
            static_cast<QPlainTextEdit*>(control)->clear();
            break;
        case Kind::CheckBox:
            static_cast<QCheckBox*>(control)->setChecked(false);
            break;
        case Kind::Popup:
            // The 1099 return type ("n_ReturnType") survives a clear: it shapes the payee panel.
            if (!startsWith(control->objectName(), "n_")) {
                static_cast<QComboBox*>(control)->setCurrentIndex(-1);
            }
            break;
        case Kind::Other:
            break;
        }
    }
}

void visibleDTC(BoundPanel* panel, bool visible)
{
    for (QWidget* control : panel->controls()) {
        if (bindingOf(control).kind != Kind::Other || qobject_cast<QLabel*>(control)) {
            control->setVisible(visible);
        }
    }
}

} // namespace utlData
