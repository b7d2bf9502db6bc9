#include "app/VellumcordLite.h"
#include "data/utlData.h"
#include "panels/pnlVendor.h"
#include "ui/PopupMenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace
{
// Box letters and digits in caption order; there is no box I.
constexpr std::array<const char*, 18> kBoxes {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F", "G", "H", "J"};

// The four return types in the order their names are compared.
constexpr std::array<const char*, 4> kReturnTypes {"1099-DIV", "1099-INT", "1099-MISC", "1099-NEC"};

// Caption of each box per return type (columns as kReturnTypes); nullptr hides the box and its caption. A box is
// shown exactly when the filing builder has a payment amount code for it on that form.
// clang-format off
constexpr std::array<std::array<const char*, 4>, 18> kCaptions{{
    {"Total Ordinary Dividends", "Interest income", "Rents", "Nonemployee Compensation"},
    {"Qualified dividends", "Early withdrawal penalty", "Royalties", nullptr},
    {"Total capital gain distr", "Interest US Sav Bonds Treasury Oblig", "Other income", nullptr},
    {nullptr, "Federal income tax withheld", "Federal income tax withheld", "Federal Income Tax Withheld"},
    {"Section 199A Dividends", "Investment expenses", "Fishing boat proceeds", nullptr},
    {"Unrecap Sec 1250 gain", "Foreign tax paid", "Medical and health care payments", nullptr},
    {"Section 1202 gain", nullptr, nullptr, nullptr},
    {"Collectibles (28%) gain", "Tax-exempt interest", "Sub payments in lieu of dividends", nullptr},
    {"Nondividend distributions", "Specified private activity bond", nullptr, nullptr},
    {"Federal income tax withheld", "Market discount", "Crop insurance proceeds", nullptr},
    {"Investment expenses", "Bond premium", "Excess golden parachute payment", nullptr},
    {"Foreign tax paid", nullptr, "Gross proceeds paid to an attorney", nullptr},
    {"Cash liquidation distributions", "Bond premium on tax exempt bond", "Section 409A deferrals", nullptr},
    {"Noncash liquidation distributions", "Bond premium on Treasury obligation", "Section 409A income", nullptr},
    {"Exempt interest dividends", nullptr, "Fish Purchased for resale", nullptr},
    {"Spec private activity bond interest dividends", nullptr, "Prior Year Nonemployee Comp", nullptr},
    {"Section 897 Ordinary Dividends", nullptr, nullptr, nullptr},
    {"Section 897 Capital Gains J", nullptr, nullptr, nullptr},
}};
// clang-format on

// Further controls a form has no field for in its B record, hidden in this order; true = shown.
struct FurtherRow
{
    std::array<const char*, 2> controls;
    std::array<bool, 4> shown;
};
constexpr std::array<FurtherRow, 4> kFurther {{
    {{"lblForCou", "ForeignCountry"}, {true, true, false, false}},
    {{"lblCUSIP", "CUSIP"}, {false, true, false, false}},
    {{"s_FATCA", nullptr}, {true, true, true, false}},
    {{"s_DirectSales", nullptr}, {false, false, true, true}},
}};

// Emptied when the return type changes outside a payee load: the values that belong to one form. Box4 keeps its
// text (it means federal tax withheld on three of the four forms).
constexpr std::array<const char*, 23> kPerFormFields {"Box1",           "Box2",
                                                      "Box3",           "Box5",
                                                      "Box6",           "Box7",
                                                      "Box8",           "Box9",
                                                      "BoxA",           "BoxB",
                                                      "BoxC",           "BoxD",
                                                      "BoxE",           "BoxF",
                                                      "BoxG",           "BoxH",
                                                      "BoxJ",           "StateIncomeTax",
                                                      "LocalIncomeTax", "ForeignCountry",
                                                      "TINType",        "CombineFedStateCd",
                                                      "CUSIP"};
constexpr std::array<const char*, 3> kPerFormChecks {"s_FATCA", "s_DirectSales", "s_TIN2"};

int returnTypeColumn(const QString& returnType)
{
    for (int i = 0; i < static_cast<int>(kReturnTypes.size()); ++i) {
        if (returnType == QLatin1String(kReturnTypes[i])) {
            return i;
        }
    }
    return -1;
}
} // namespace

void pnlVendor::SetPanel(const QString& returnType)
{
    if (!App().vendorLoading) {
        for (const char* name : kPerFormFields) {
            controlAs<QLineEdit>(QLatin1String(name))->clear();
        }
        for (const char* name : kPerFormChecks) {
            controlAs<QCheckBox>(QLatin1String(name))->setChecked(false);
        }
        i_FedStCd()->setSelectedRowIndex(-1);
        // The TIN-type code was just emptied: a popup still showing "EIN" would store nothing on the next Save.
        i_TINType()->setSelectedRowIndex(-1);
    }

    utlData::visibleDTC(this, true);

    const int column = returnTypeColumn(returnType);
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        const QString box = QLatin1String(kBoxes[i]);
        QLabel* caption = controlAs<QLabel>(QStringLiteral("lblB") + box);
        if (column < 0) {
            caption->setText(QStringLiteral("Box ") + box);
        } else if (const char* text = kCaptions[i][column]) {
            caption->setText(QString::fromUtf8(text));
        } else {
            caption->setVisible(false);
            control(QStringLiteral("Box") + box)->setVisible(false);
        }
    }
    if (column < 0) {
        return;
    }
    for (const FurtherRow& row : kFurther) {
        if (row.shown[column]) {
            continue;
        }
        for (const char* name : row.controls) {
            if (name) {
                control(QLatin1String(name))->setVisible(false);
            }
        }
    }
}
