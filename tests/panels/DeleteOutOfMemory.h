#pragma once

#include "support/ChildRun.h"

#include <QString>

#include <functional>

// What a panel test hands over: how its panel shows the record with the long field, presses Delete (the
// confirmation is answered here), reads its edit mode, and takes the user's next edit and Save.
struct DeleteOutOfMemorySteps
{
    std::function<bool()> show;
    std::function<void()> pressDelete;
    std::function<QString()> mode;
    std::function<void()> editAndSave;
};

// The length of the long field the record shown holds. The limit, one and a half times this, fits SQLite's copy of
// the field with 1 MB to spare for the rest of the Delete, which needs far less; the text made of the field takes
// twice its length and does not fit. A longer field would only make the test slower.
constexpr qint64 kLongField = 2 * 1024 * 1024;

// A Delete cut short by an error nobody expected: in a forked child with a connection of its own to file, the record
// shown holds a field of kLongField bytes, and the memory is limited as the user confirms the Delete, so that the
// Delete's Save runs out of memory reading the record back. The limit is lifted, then the user edits and saves.
// The output is the messages the Delete showed, " / ", and the mode the Delete left ("not shown" when show failed).
ChildRun deleteOutOfMemory(const QString& file, const DeleteOutOfMemorySteps& steps);
