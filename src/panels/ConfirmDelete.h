#pragma once

// Asks whether the record shown may be deleted; true when the user chose "Delete".
bool confirmDelete();
