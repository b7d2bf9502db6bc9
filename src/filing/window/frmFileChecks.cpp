/*
 * Decides whether the filing window's Build may go on. requiredFields pairs each parameter-panel
 * control with the saved column the builder reads, screenOf turns a panel into a test of those
 * controls, and checkRequired runs that test first and then reads the first saved Params or
 * Params1099 row. The screen test is optional: when it is empty only the saved row decides, and
 * the fixed message is returned in place of the list of unsaved columns.
 */
#include "filing/window/frmFileChecks.h"

#include "data/BoundPanel.h"
#include "platform/SQLiteDatabase.h"

#include <QComboBox>
#include <QLineEdit>

namespace frmFileChecks
{

const QList<RequiredField>& requiredFields(bool w2)
{
    // Built once on the first call; the returned references stay valid for the program's life. The
    // order matters, since checkRequired reads column i of its SELECT as field i.
    static const QList<RequiredField> w2Fields = {
        {QStringLiteral("EmploymentCode"), QStringLiteral("EmploymentCode")},
        {QStringLiteral("TaxJurisdictionCode"), QStringLiteral("TaxJurisdictionCode")},
        {QStringLiteral("KindEmployer"), QStringLiteral("KindEmployer")},
        {QStringLiteral("SubContactName"), QStringLiteral("SubContactName")},
        {QStringLiteral("SubContactPhone"), QStringLiteral("SubContactPhone")},
        {QStringLiteral("SubContactEmail"), QStringLiteral("SubContactEmail")},
        {QStringLiteral("EmpContactName"), QStringLiteral("EmpContactName")},
        {QStringLiteral("EmpContactPhone"), QStringLiteral("EmpContactPhone")},
        {QStringLiteral("TaxYear"), QStringLiteral("TaxYear")},
    };
    // The return-type popup is not bound; its choice is saved as the code in ReturnType.
    static const QList<RequiredField> fields1099 = {
        {QStringLiteral("n_ReturnType"), QStringLiteral("ReturnType")},
        {QStringLiteral("PayYr"), QStringLiteral("PayYr")},
        {QStringLiteral("TransTIN"), QStringLiteral("TransTIN")},
        {QStringLiteral("TransCtrlCd"), QStringLiteral("TransCtrlCd")},
        {QStringLiteral("ContactName"), QStringLiteral("ContactName")},
        {QStringLiteral("ContactPhone"), QStringLiteral("ContactPhone")},
        {QStringLiteral("ContactEmail"), QStringLiteral("ContactEmail")},
    };
    return w2 ? w2Fields : fields1099;
}

QString requiredMessage(bool w2)
{
    // Fixed text, not built from requiredFields, so a field added or renamed there must be changed
    // here as well.
    return w2 ? QStringLiteral("The following fields are required. The W2 file cannot be created until all these "
                               "fields have been completed. Fields: SubContactName, SubContactPhone, "
                               "SubContactEmail, EmpContactName, EmpContactPhone, TaxYear, EmploymentCode, "
                               "TaxJurisdictionCode, KindEmployer")
              : QStringLiteral("The following fields are required. The 1099 file cannot be created until all these "
                               "fields have been completed. Fields: Return Type, Pay Year, Transmitter TIN, "
                               "Transmitter Control Code, Contact Name, Contact Phone Contact Email");
}

ScreenFilled screenOf(const BoundPanel* panel)
{
    if (!panel) {
        // An empty function, which checkRequired takes as having no screen to test.
        return {};
    }
    return [panel](const QString& control) {
        QWidget* widget = panel->control(control);
        if (auto* popup = qobject_cast<QComboBox*>(widget)) {
            // Index 0 counts as filled; only -1, no row selected, does not.
            return popup->currentIndex() >= 0;
        }
        if (auto* text = qobject_cast<QLineEdit*>(widget)) {
            return !text->text().isEmpty();
        }
        // A control the panel lacks, or of any other kind, counts as empty and so stops the build.
        return false;
    };
}

QString checkRequired(bool w2, const ScreenFilled& onScreen, SQLiteDatabase& db)
{
    const QList<RequiredField>& fields = requiredFields(w2);
    // The first empty control returns the fixed message without reading the database.
    if (onScreen) {
        for (const RequiredField& field : fields) {
            if (!onScreen(field.control)) {
                return requiredMessage(w2);
            }
        }
    }
    QStringList columns;
    for (const RequiredField& field : fields) {
        columns << SQLiteDatabase::quoteIdentifier(field.column);
    }
    const QString table = w2 ? QStringLiteral("Params") : QStringLiteral("Params1099");
    // Only the first row by rowid is read. When the table has no row, AfterLastRow is true and
    // every field counts as unsaved: for W2 all nine columns.
    auto row = db.SelectSQL(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                                .arg(columns.join(QStringLiteral(", ")), SQLiteDatabase::quoteIdentifier(table)));
    QStringList unsaved;
    for (int i = 0; i < fields.size(); ++i) {
        // Column i of the row is fields.at(i) because the SELECT lists the columns in that order.
        if (row->AfterLastRow() || row->ColumnAt(i).StringValue().isEmpty()) {
            unsaved << fields.at(i).column;
        }
    }
    if (unsaved.isEmpty()) {
        return {};
    }
    if (!onScreen) {
        return requiredMessage(w2);
    }
    // Reached only when every control passed on screen, e.g. "…not saved: TaxYear, KindEmployer. …
    // build the W2 file again."
    return QStringLiteral("These required fields are filled in on the screen but not saved: %1. Close this window, "
                          "press Save on the General tab, and build the %2 file again.")
        .arg(unsaved.join(QStringLiteral(", ")), w2 ? QStringLiteral("W2") : QStringLiteral("1099"));
}

} // namespace frmFileChecks
