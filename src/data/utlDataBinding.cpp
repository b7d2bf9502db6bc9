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

QString insertRow(SQLiteDatabase& db, const BoundPanel* panel, const QString& table)
{
    DatabaseRow row;
    for (const auto& value : savedValues(panel)) {
        row.setColumn(value.first, value.second);
    }
    db.AddRow(table, row);
    // The rowid of this connection's insert; reading it back from the table could pick up another row's.
    return QString::number(db.LastRowID());
}

// Both return whether the row was there: SQLite takes an update or delete of a missing rowid as no error.
bool updateRow(SQLiteDatabase& db, const BoundPanel* panel, const QString& table, qint64 rowid)
{
    QStringList assignments;
    QVariantList values;
    for (const auto& value : savedValues(panel)) {
        assignments << SQLiteDatabase::quoteIdentifier(value.first) + QStringLiteral(" = ?");
        values << value.second;
    }
    if (assignments.isEmpty()) {
        return true;
    }
    values << rowid;
    db.ExecuteSQL(QStringLiteral("UPDATE ") + SQLiteDatabase::quoteIdentifier(table) + QStringLiteral(" SET ")
                      + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
                  values);
    return db.ChangedRows() > 0;
}

bool deleteRow(SQLiteDatabase& db, const QString& table, qint64 rowid)
{
    db.ExecuteSQL(QStringLiteral("DELETE FROM ") + SQLiteDatabase::quoteIdentifier(table)
                      + QStringLiteral(" WHERE rowid = ?"),
                  {rowid});
    return db.ChangedRows() > 0;
}

} // namespace

namespace utlData
{

bool loadDTC(SQLiteDatabase* db, const QString& sql, qint64 id, BoundPanel* panel)
{
    if (!IsDbOpen(db)) {
        return false;
    }
    try {
        auto rows = id != 0 ? db->SelectSQL(sql, {id}) : db->SelectSQL(sql);
        if (rows->AfterLastRow()) {
            return true;
        }
        // Every column is read before any control changes, so a query out of step with the panel leaves the panel
        // as it was rather than half loaded (a half-loaded panel saved later would mix two records).
        std::vector<std::pair<QWidget*, DatabaseColumn>> plan;
        for (QWidget* control : panel->controls()) {
            const Binding b = bindingOf(control);
            if (!b.column.isEmpty()) {
                plan.emplace_back(control, rows->Column(b.column));
            }
        }
        rows->Close();
        for (const auto& [control, value] : plan) {
            applyColumn(control, bindingOf(control), value);
        }
        return true;
    } catch (const DatabaseException& e) {
        Prompt::message(QStringLiteral("Form Load Error: ") + e.Message());
    } catch (const InvalidArgumentException& e) {
        Prompt::message(QStringLiteral("Form Load Error: ") + e.Message());
    }
    return false;
}

QString saveDTC(SQLiteDatabase* db,
                BoundPanel* panel,
                const QString& table,
                const QString& mode,
                const QString& id,
                SaveOutcome* outcome)
{
    SaveOutcome done = SaveOutcome::Failed;
    QString result;
    const QString m = mode.toLower();
    if (IsDbOpen(db)) {
        try {
            // An id that is not a number addresses no row (rowid 0 is never assigned by SQLite).
            const qint64 rowid = id.trimmed().toLongLong();
            if (m == QLatin1String("i")) {
                result = insertRow(*db, panel, table);
                done = SaveOutcome::Stored;
            } else if (m == QLatin1String("u")) {
                done = updateRow(*db, panel, table, rowid) ? SaveOutcome::Stored : SaveOutcome::NoRow;
            } else if (m == QLatin1String("d")) {
                done = deleteRow(*db, table, rowid) ? SaveOutcome::Stored : SaveOutcome::NoRow;
            }
        } catch (const DatabaseException& e) {
            Prompt::message(QStringLiteral("Form Save Error: ") + e.Message());
        }
    }
    if (outcome) {
        *outcome = done;
    }
    return result;
}

void clearDTC(BoundPanel* panel)
{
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
