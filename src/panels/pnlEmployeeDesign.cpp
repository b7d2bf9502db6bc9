/*
 * Describes the whole employee panel as one constant table of 116 controls, which PanelFactory
 * builds in the pnlEmployee constructor. Every amount and most captions go through small constexpr
 * helpers that turn a grid row and column into a rectangle and a focus position, so moving a field
 * means changing its row or column rather than its pixels. Every label belongs to one indexed set
 * named First and is addressed by index, not by name. The amount set is listed nowhere:
 * amountNames derives it from the table through the shared limit, and the constructor and Save
 * both walk that list.
 */
#include "panels/pnlEmployee.h"

#include <QStringList>

namespace
{
using K = ControlKind;

// Besides being the amounts' limit, this value is how amountNames tells amounts apart, so no other
// text field may be given 14. None of FirstName through ForeignPostCode uses it.
constexpr int kAmountLength = 14;
// Background of the hidden Id field; the company panel gives its own Id a different value.
constexpr QRgb kIdBackground = 0xFFF8FF00;

// The amount grid: six columns 112 points apart, eight rows 51 points apart, each caption 24 points above its field.
// Focus runs through the grid row by row, after the check boxes (14) and before the buttons (100).
constexpr int columnLeft(int column)
{
    // Column 1 starts at 20, and column 3 at 20 + 112 * 2 = 244.
    return 20 + 112 * (column - 1);
}

constexpr int rowTop(int row)
{
    // Row 1 starts at 269, and row 6 at 269 + 51 * 5 = 524, with its caption at 500.
    return 269 + 51 * (row - 1);
}

constexpr ControlDesign amount(const char* name, int row, int column, const char* tooltip = nullptr)
{
    // The focus position is 15 + 6 * (row - 1) + (column - 1). Row 1 column 1 gets 15, right after
    // the check boxes at 12 to 14, and row 8 column 3 gets 59, well before Id at 91 and the
    // buttons from 100. Every amount is 104 by 22.
    return {.kind = K::TextField,
            .name = name,
            .geometry = QRect(columnLeft(column), rowTop(row), 104, 22),
            .maxLength = kAmountLength,
            .tooltip = tooltip,
            .tabOrder = 15 + 6 * (row - 1) + (column - 1)};
}

// A caption of the set "First" above a grid cell; a few stand off the column's edge or are wider or narrower.
constexpr ControlDesign caption(int index, const char* text, int row, int column, int width = 100, int left = 0)
{
    // A left of 0 means the column edge. So caption(16, ..., 6, 3, 104, 248) sits at 248 instead
    // of 244, and caption(56, ..., 5, 6, 110, 579) at 579 instead of 580. The top is 24 above the
    // field's row in every case.
    return {.kind = K::Label,
            .name = "First",
            .index = index,
            .caption = text,
            .geometry = QRect(left ? left : columnLeft(column), rowTop(row) - 24, width, 20)};
}

constexpr ControlDesign label(int index, const char* text, QRect geometry, bool bold = false)
{
    // Used for the captions off the grid, such as the identity block, Country and the foreign
    // address, whose rectangle is given outright; they still join the First set.
    return {.kind = K::Label, .name = "First", .index = index, .caption = text, .geometry = geometry, .bold = bold};
}

// clang-format off
constexpr ControlDesign kControls[] = {
    // Identity block and the first amounts.
    {.kind = K::TextField, .name = "FirstName", .geometry = {20, 34, 132, 22}, .maxLength = 15, .hint = "First", .tabOrder = 0},
    {.kind = K::TextField, .name = "MI", .geometry = {156, 34, 128, 22}, .maxLength = 15, .hint = "MI", .tabOrder = 1},
    {.kind = K::TextField, .name = "LastName", .geometry = {288, 34, 172, 22}, .maxLength = 20, .hint = "Last", .tabOrder = 2},
    {.kind = K::TextField, .name = "Add1", .geometry = {20, 85, 440, 22}, .maxLength = 75, .tabOrder = 3},
    {.kind = K::TextField, .name = "Add2", .geometry = {20, 109, 440, 22}, .maxLength = 75, .tabOrder = 4},
    {.kind = K::TextField, .name = "City", .geometry = {20, 160, 188, 22}, .maxLength = 22, .hint = "City", .tabOrder = 5},
    {.kind = K::TextField, .name = "State", .geometry = {212, 160, 28, 22}, .maxLength = 2, .hint = "State", .tabOrder = 6},
    {.kind = K::TextField, .name = "Zip", .geometry = {244, 160, 54, 22}, .maxLength = 5, .hint = "Zip", .tabOrder = 7},
    {.kind = K::TextField, .name = "SSN", .geometry = {306, 160, 98, 22}, .maxLength = 11, .tabOrder = 8,
     .pattern = kSsnPattern},
    label(0, "Name", {20, 10, 63, 20}, true),
    label(1, "SSN", {306, 136, 100, 20}, true),
    label(2, "Address", {20, 61, 100, 20}),
    label(3, "City, State, Zip", {20, 136, 100, 20}),
    amount("FedWages", 1, 1),
    amount("FedTax", 1, 2),
    amount("SSWages", 1, 3),
    amount("SSTax", 1, 4),
    amount("McareWages", 1, 5),
    amount("McareTax", 1, 6),
    amount("SSTips", 2, 1),
    amount("DepCare", 2, 3),
    amount("Sec457", 6, 4),
    amount("NQPD", 2, 4),
    amount("AllocTips", 2, 2),
    amount("UncolTips", 6, 2),
    amount("Inc409A", 6, 3),
    {.kind = K::CheckBox, .name = "RetirePlan", .caption = "Retire Plan", .geometry = {468, 160, 119, 20}, .tabOrder = 12},
    {.kind = K::CheckBox, .name = "Statutory", .caption = "Statutory", .geometry = {468, 179, 100, 20}, .tabOrder = 13},
    {.kind = K::CheckBox, .name = "ThirdParty", .caption = "Third Party", .geometry = {468, 199, 119, 20}, .tabOrder = 14},
    caption(4, "Wages, Tips", 1, 1),

    // Captions of the first rows, the hidden row id and the retirement amounts.
    caption(5, "Fed Tax", 1, 2),
    caption(6, "SS Wages", 1, 3),
    caption(7, "SS Tax", 1, 4),
    caption(8, "Mcare Wages", 1, 5),
    caption(9, "Mcare Tax", 1, 6),
    caption(10, "SS Tips", 2, 1),
    caption(12, "Dep Care", 2, 3),
    caption(17, "Sec457", 6, 4, 104),
    caption(13, "NonQual Plan", 2, 4),
    label(14, "Country", {352, 187, 49, 20}),
    caption(11, "Alloc Tips", 2, 2),
    caption(15, "Uncol Tax on Tips", 6, 2, 107),
    caption(16, "Income 409a", 6, 3, 104, 248),
    {.kind = K::TextField, .name = "Id", .geometry = {397, 61, 63, 22}, .tabOrder = 91, .hidden = true,
     .background = kIdBackground},
    label(38, "Foreign State", {20, 187, 100, 20}),
    label(39, "Foreign Post Code", {216, 187, 119, 20}),
    amount("k401", 2, 5),
    amount("b403", 2, 6),
    caption(40, "401k", 2, 5),
    caption(41, "403b", 2, 6),
    caption(42, "408k", 3, 1),
    amount("k408", 3, 1),
    amount("b457", 3, 2),
    amount("c501", 3, 3),
    caption(43, "457b", 3, 2),
    caption(44, "501c", 3, 3),
    amount("TermLife", 3, 4),
    amount("Simple", 3, 5),
    amount("Stock", 3, 6),
    caption(45, "Term Life", 3, 4),

    // Rows 4 and 5, the buttons and the Medicaid waiver.
    caption(46, "Simple", 3, 5),
    caption(47, "Stock", 3, 6),
    amount("NonTaxCombat", 4, 1),
    caption(49, "Non-Tax Combat", 4, 1, 112),
    amount("Roth401k", 4, 2),
    amount("Roth403b", 4, 3),
    caption(50, "Roth 401k", 4, 2),
    caption(51, "Roth 403b", 4, 3),
    amount("a409", 4, 4),
    amount("HealthCoverage", 4, 5),
    amount("HealthSavings", 4, 6),
    caption(52, "409a", 4, 4),
    caption(55, "Hlth Cvrg", 4, 5),
    caption(48, "Health Svngs", 4, 6),
    amount("MedSav", 5, 1),
    caption(53, "Med Savings", 5, 1),
    amount("Adoption", 5, 2),
    amount("Roth457", 5, 3),
    amount("QualEquity", 5, 4),
    amount("AggDefer", 5, 5),
    amount("SmallEmpHealth", 5, 6),
    caption(54, "Adoption", 5, 2),
    caption(57, "Roth 457", 5, 3),
    caption(58, "Qual Equity", 5, 4),
    caption(59, "Agg Dfrrls", 5, 5, 99),
    caption(56, "Smll Emp Health", 5, 6, 110, 579),
    {.kind = K::PushButton, .name = "btnEmpAdd", .caption = "Add", .geometry = {604, 52, 80, 20}, .tabOrder = 101},
    {.kind = K::PushButton, .name = "btnEmpDel", .caption = "Delete", .geometry = {604, 84, 80, 20}, .tabOrder = 104},
    {.kind = K::PushButton, .name = "btnSave", .caption = "Save", .geometry = {604, 20, 80, 20}, .tabOrder = 100},
    amount("McaidWaiver", 6, 1),

    // Foreign address and the territory and late amounts.
    caption(18, "Mcaid Waiver", 6, 1),
    {.kind = K::TextField, .name = "Country", .geometry = {352, 211, 28, 22}, .maxLength = 2, .tabOrder = 11},
    {.kind = K::TextField, .name = "ForeignState", .geometry = {20, 211, 188, 22}, .maxLength = 23, .tabOrder = 9},
    {.kind = K::TextField, .name = "ForeignPostCode", .geometry = {216, 211, 128, 22}, .maxLength = 15, .tabOrder = 10},
    amount("UncolSSLifeIns", 6, 5, "Uncollected Tax on SS Term Life Ins"),
    amount("UncolMcareLifeIns", 6, 6, "Uncollected Tax on Mcare Term Life Ins"),
    amount("RetireFund", 7, 1),
    amount("PRTaxWages", 7, 2, "Puerto Rico Tax Wages"),
    amount("PRComm", 7, 3, "Puerto Rico Commissions"),
    amount("PRAllow", 7, 4, "Puerto Rico Allowances"),
    amount("PRTips", 7, 5, "Puerto Rico Tips"),
    amount("PRTtlWages", 7, 6, "Puerto Rico Total Wages"),
    amount("PRTax", 8, 1, "Puerto Rico Tax"),
    amount("ISWages", 8, 2),
    amount("ISTax", 8, 3),
    caption(19, "Uncol Tax SS Lf", 6, 5),
    caption(20, "Uncol Tax Mcare", 6, 6),
    caption(26, "Retire Fund", 7, 1),
    caption(25, "PR Tax Wages", 7, 2),
    caption(24, "PR Commissions", 7, 3),
    caption(23, "PR Allowances", 7, 4),
    caption(22, "PR Tips", 7, 5),
    caption(21, "PR Total Wages", 7, 6),
    caption(27, "PR Tax", 8, 1),
    caption(28, "Island Wages", 8, 2),
    caption(29, "Island Tax", 8, 3),
};
// clang-format on

static_assert(std::size(kControls) == 116);
} // namespace

// The height of 668 leaves room for the eighth row at 269 + 51 * 7 = 626, whose fields end at 648;
// the width leaves room for the buttons at x 604, which are 80 wide.
PanelDesign pnlEmployee::design()
{
    return {QSize(709, 668), kControls};
}

QStringList pnlEmployee::amountNames()
{
    // Built anew on each call; the constructor and finishAmounts each take a fresh list.
    QStringList names;
    // Walks the table in order, so names come out in creation order: FedWages first and ISTax
    // last.
    for (const ControlDesign& d : kControls) {
        // Labels and check boxes fail the kind test, and among text fields only the limit decides.
        // A text field given 14 would get amount formatting and the pattern, and Save would
        // rewrite it as an amount.
        if (d.kind == K::TextField && d.maxLength == kAmountLength) {
            names << QString::fromLatin1(d.name);
        }
    }
    return names;
}
