#pragma once

#include "filing/engine/FilingException.h"

#include <QString>

#include <string>
#include <string_view>

namespace utlData
{

// Formats one value into the text of one fixed-width field.
// type: "s" text (blank-filled right), "d" text keeping "-", "r" text aligned right, "n" number (zero-filled left,
// cut from the left), "c" money in whole cents, "4" money with four decimals; compared without regard to case.
// clean trims, drops "-" (not for "d") and the punctuation . ' , & $ ( ) *; upper upper-cases the result.
// Filing text is ASCII: accented letters lose their accents and other characters become blanks, so the result of
// a known code is exactly size characters long. Money is rounded on its decimal text, half away from zero.
// Throws FilingException for a money value that is not a decimal number or does not fit.
QString setFld(const QString& value, const QString& type, qint64 size, bool clean, bool upper);

// The same formatter over text that is already filing ASCII (see toFilingAscii); appends the field to out.
// typeCode is the first character of the type code, or 0 for none.
void appendField(std::string_view value, char typeCode, qint64 size, bool clean, bool upper, std::string& out);

// Filing text: printable ASCII, one character for each character of the text.
std::string toFilingAscii(QStringView text);
// The same for UTF-8 bytes as SQLite gives them.
void appendFilingAscii(std::string_view utf8, std::string& out);

} // namespace utlData
