#pragma once

#include <QString>

class PushButton;

// Asks whether the record shown may be deleted; true when the user chose "Delete".
bool confirmDelete();

// Presses the panel's Save in delete mode ("d"). A Save cut short by an error it did not expect (its handler shows
// it) gets the mode from before back: left at "d", the user's next Save would delete the record without asking.
void pressSaveToDelete(QString& editType, PushButton* save);
