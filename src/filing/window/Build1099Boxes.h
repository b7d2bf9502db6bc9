#pragma once

// The 18 payee amount boxes in the order of the B record (Amt1 to AmtJ) and of the C and K totals, each with the
// amount code that declares it in the A record. There is no box I.
struct Build1099Box
{
    const char* column;
    char code;
};

inline constexpr Build1099Box kBuild1099Boxes[] = {
    {"Box1", '1'},
    {"Box2", '2'},
    {"Box3", '3'},
    {"Box4", '4'},
    {"Box5", '5'},
    {"Box6", '6'},
    {"Box7", '7'},
    {"Box8", '8'},
    {"Box9", '9'},
    {"BoxA", 'A'},
    {"BoxB", 'B'},
    {"BoxC", 'C'},
    {"BoxD", 'D'},
    {"BoxE", 'E'},
    {"BoxF", 'F'},
    {"BoxG", 'G'},
    {"BoxH", 'H'},
    {"BoxJ", 'J'},
};

// Widths, in digits of cents: a payee amount in the B record, a total in the C and K records.
inline constexpr int kBuild1099AmountDigits = 12;
inline constexpr int kBuild1099TotalDigits = 18;
// Record sequence numbers and payee counts are 8-digit fields.
inline constexpr long long kBuild1099MaxSeqNo = 99999999;
