#include "panels/ConfirmDelete.h"

#include "platform/Prompt.h"

bool confirmDelete()
{
    return Prompt::question(QStringLiteral("Are you sure you want to delete this record?"),
                            QStringLiteral("The record cannot be recovered once deleted."),
                            QStringLiteral("Delete"),
                            true)
        == Prompt::Button::Action;
}
