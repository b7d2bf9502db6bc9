#pragma once

class ExportLines;
class SQLiteDatabase;

// The copy steps of the export: FileOutWrk into FileOut in final order, inside the caller's transaction. FileOut
// must be empty; it is filled in final order, so its row order is the file's line order. Throw DatabaseException,
// and what ExportLines throws.
namespace ExportOrder
{

// RA 1, RE 2, from 3 each RW in employee order directly followed by the same employee's RO, then RT, RU and RF,
// numbered without gaps. An RO without its RW is not copied. True when every record was also added to lines as it
// was copied (the work table as the builder queues it, in one pass); false when the caller must read FileOut for
// them, lines then holding what it got before.
bool copyW2(SQLiteDatabase& db, ExportLines& lines);

// The builder's own sequence numbers; records of equal number stay in the order they were queued. True or false
// as for copyW2: true for a work table queued in sequence order, as the 1099 builder queues it.
bool copyBySeqNo(SQLiteDatabase& db, ExportLines& lines);

} // namespace ExportOrder
