/*
 * Turns a Save's outcome into a message for the user and tells the caller whether the row is gone.
 */
#include "panels/ReportSave.h"

#include "platform/Prompt.h"

bool reportSave(utlData::SaveOutcome outcome, const QString& mode, const QString& noun)
{
    // Mode "d", in either case, marks a delete; any other mode is a save.
    const bool remove = mode.compare(QLatin1String("d"), Qt::CaseInsensitive) == 0;
    switch (outcome) {
    case utlData::SaveOutcome::Stored:
        // A stored save keeps the row; a stored delete has removed it.
        return remove;
    case utlData::SaveOutcome::NoRow:
        // A delete of a row already gone has done what was asked.
        if (!remove) {
            Prompt::message(QStringLiteral("This %1 is no longer stored. Press Add to enter a new one.").arg(noun));
        }
        return true;
    case utlData::SaveOutcome::Changed:
        Prompt::message(QStringLiteral("This %1 was changed or removed by another program since it was shown; nothing "
                                       "was %2. Select it again in the list.")
                            .arg(noun, remove ? QStringLiteral("deleted") : QStringLiteral("saved")));
        return false;
    case utlData::SaveOutcome::Moved:
        Prompt::message(QStringLiteral("This %1 is still stored, but another program changed the stored %1s since it "
                                       "was shown; nothing was %2. Select it again in the list.")
                            .arg(noun, remove ? QStringLiteral("deleted") : QStringLiteral("saved")));
        return false;
    case utlData::SaveOutcome::Failed:
        // Failed shows nothing here and keeps the Id, as do unlisted outcomes.
        break;
    }
    return false;
}
