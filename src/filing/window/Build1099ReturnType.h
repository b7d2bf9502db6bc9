#pragma once

#include <QString>

#include <span>

// One of the four 1099 return types the program files. The B layout part and the amount codes come from this fixed
// table only, so a stored code can never reach a layout name or an SQL text.
struct Build1099ReturnType
{
    const char* code; // the type-of-return code written into the A record
    const char* form; // the name the user chooses, "1099-MISC"
    const char* bPart; // the form part of the B layout, also the FileName of the B records
    const char* amountCodes; // the boxes the form uses, A record positions 28-45
    const char* priorYearAmountCodes; // the same when the prior-year indicator is set
    const char* partColumns; // the Vendor columns of the form part between its blank and its special data

    QString amountCodesFor(bool priorYear) const
    {
        return QString::fromLatin1(priorYear ? priorYearAmountCodes : amountCodes);
    }

    // The stored code compared without regard to case; nullptr for anything else, empty text included.
    static const Build1099ReturnType* find(const QString& storedCode);
    // The four types in the order the user is offered them.
    static std::span<const Build1099ReturnType> all();
};
