#pragma once

#include <span>

namespace utlData
{

// One field of a filing-record layout, as it is stored in FileLayout.
struct LayoutRow
{
    const char* fileName;
    const char* fieldName;
    int fieldStart;
    int fieldEnd;
    int fieldSize;
    const char* fieldType;
};

// Every layout row the program carries: the W-2 layouts first, then the 1099 layouts, each layout in start order.
// This is the only copy of the layouts; loadFileDef writes exactly these rows.
std::span<const LayoutRow> fileLayoutRows();

// Layout names, for the builders' fileNames lists.
namespace layout
{
inline constexpr char W2RA[] = "W2-RA";
inline constexpr char W2RE[] = "W2-RE";
inline constexpr char W2RW[] = "W2-RW";
inline constexpr char W2RO[] = "W2-RO";
inline constexpr char W2RS[] = "W2-RS";
inline constexpr char W2RT[] = "W2-RT";
inline constexpr char W2RU[] = "W2-RU";
inline constexpr char W2RV[] = "W2-RV";
inline constexpr char W2RF[] = "W2-RF";
inline constexpr char T1099[] = "T-1099";
inline constexpr char A1099[] = "A-1099";
inline constexpr char B1099[] = "B-1099";
inline constexpr char B1099Misc[] = "B-1099Misc";
inline constexpr char B1099Int[] = "B-1099Int";
inline constexpr char B1099NEC[] = "B-1099NEC";
inline constexpr char B1099DIV[] = "B-1099DIV";
inline constexpr char C1099[] = "C-1099";
inline constexpr char K1099[] = "K-1099";
inline constexpr char F1099[] = "F-1099";
} // namespace layout

} // namespace utlData
