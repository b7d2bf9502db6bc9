#pragma once

#include "data/utlData.h"

#include <QString>

// What the Save of an employee or a payee tells the user about the row it was to reach (noun: "employee" or "payee").
// Returns true when that row is gone (deleted by this Save, or removed meanwhile), so the panel must let go of its Id:
// SQLite hands the highest rowid out again, and a later update through it could overwrite a record added since. A
// row that another program changed keeps its Id, and every Save through it is refused the same way until the user
// selects the record again; so does one that another program renumbered.
bool reportSave(utlData::SaveOutcome outcome, const QString& mode, const QString& noun);
