/*
 * Wraps the delete question, and the Save press that performs a delete by switching the panel's
 * edit mode to "d" for that one press.
 */
#include "panels/ConfirmDelete.h"

#include "platform/Prompt.h"
#include "ui/PushButton.h"

bool confirmDelete()
{
    return Prompt::question(QStringLiteral("Are you sure you want to delete this record?"),
                            QStringLiteral("The record cannot be recovered once deleted."),
                            QStringLiteral("Delete"),
                            true)
        == Prompt::Button::Action;
}

void pressSaveToDelete(QString& editType, PushButton* save)
{
    const QString before = editType;
    editType = QStringLiteral("d");
    save->Press();
    // A mode other than "d" was set during the Save, so it is kept.
    if (editType == QLatin1String("d")) {
        editType = before;
    }
}
