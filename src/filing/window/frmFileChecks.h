#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class BoundPanel;
class SQLiteDatabase;

// The required-field check of the filing window's Build, kept apart from the window so that it can be tested alone.
namespace frmFileChecks
{

struct RequiredField
{
    QString control; // the control on the parameter panel
    QString column; // the saved column the builder reads
};

// The required fields of the family, in the order they are read.
const QList<RequiredField>& requiredFields(bool w2);
// The family's fixed message, which names every required field.
QString requiredMessage(bool w2);

// Whether a control of the parameter panel is filled in as it stands on screen.
using ScreenFilled = std::function<bool(const QString& control)>;

// On screen a popup is filled when a row is selected and a text field when its text is not empty (blanks count as
// filled). Without a panel nothing is on screen to test: only the saved row is checked.
ScreenFilled screenOf(const BoundPanel* panel);

// Returns the message to show, empty when the build may go on. The fields are tested on screen first, then in the
// saved Params or Params1099 row: the builder reads the saved row, so a value typed but never saved must not let a
// file through with that field empty.
QString checkRequired(bool w2, const ScreenFilled& onScreen, SQLiteDatabase& db);

} // namespace frmFileChecks
