/*
 * Checks the payee panel on its own and against the stored Vendor rows. SetPanel is run for each
 * return type to check which captions, boxes and per-form fields show, and which values it
 * empties. Further tests pin the panel's control order, the round trip of every Vendor column
 * through Save and LoadPayee, and the code popups that write TINType and CombineFedStateCd. The
 * later tests run Save, Delete and LoadPayee while another connection deletes, replaces, compacts
 * or locks rows, or while memory runs out in a child run. They check what the panel keeps, which
 * mode fEditType is left in and what the file holds. The last two tests cover AmountField's input
 * filter and display grouping.
 */
#include "DeleteOutOfMemory.h"
#include "panels/AmountField.h"
#include "panels/pnlVendorCodes.h"
#include "pnlVendorFixture.h"
#include "support/LockHolder.h"

#include <QTest>

#include <set>

namespace
{
// Eighteen box suffixes in panel order, with no I. kBoxes.indexOf gives the index into
// ArrangementCase::captions, and fillPayee uses the same index to give each box a different value.
const QStringList kBoxes {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F", "G", "H", "J"};

// One expected arrangement of the payee panel for one return type; the four flags say whether
// ForeignCountry, CUSIP, FATCA and DirectSales are shown.
struct ArrangementCase
{
    const char* returnType;
    // Caption of each box in kBoxes order; an empty caption means the box and its caption are hidden.
    QStringList captions;
    bool foreignCountry;
    bool cusip;
    bool fatca;
    bool directSales;

    // A box counts as shown exactly when its expected caption is not empty.
    bool shows(const QString& box) const
    {
        return !captions.at(kBoxes.indexOf(box)).isEmpty();
    }
};

// Lets GoogleTest name a failing parameter by its return type instead of printing the struct's raw
// bytes.
void PrintTo(const ArrangementCase& c, std::ostream* os)
{
    *os << '"' << c.returnType << '"';
}

// Gives the captions "Box 1" to "Box J" in kBoxes order, which the panel shows when no known
// return type is chosen.
QStringList neutralCaptions()
{
    QStringList captions;
    for (const QString& b : kBoxes) {
        captions << QStringLiteral("Box ") + b;
    }
    return captions;
}

// The captions are what tells the user which amount goes where, so every one of them is checked, spelling and case
// as the forms abbreviate them.
const ArrangementCase kArrangements[] = {
    {"1099-DIV",
     {"Total Ordinary Dividends",
      "Qualified dividends",
      "Total capital gain distr",
      "",
      "Section 199A Dividends",
      "Unrecap Sec 1250 gain",
      "Section 1202 gain",
      "Collectibles (28%) gain",
      "Nondividend distributions",
      "Federal income tax withheld",
      "Investment expenses",
      "Foreign tax paid",
      "Cash liquidation distributions",
      "Noncash liquidation distributions",
      "Exempt interest dividends",
      "Spec private activity bond interest dividends",
      "Section 897 Ordinary Dividends",
      "Section 897 Capital Gains J"},
     true,
     false,
     true,
     false},
    {"1099-INT",
     {"Interest income",
      "Early withdrawal penalty",
      "Interest US Sav Bonds Treasury Oblig",
      "Federal income tax withheld",
      "Investment expenses",
      "Foreign tax paid",
      "",
      "Tax-exempt interest",
      "Specified private activity bond",
      "Market discount",
      "Bond premium",
      "",
      "Bond premium on tax exempt bond",
      "Bond premium on Treasury obligation",
      "",
      "",
      "",
      ""},
     true,
     true,
     true,
     false},
    {"1099-MISC",
     {"Rents",
      "Royalties",
      "Other income",
      "Federal income tax withheld",
      "Fishing boat proceeds",
      "Medical and health care payments",
      "",
      "Sub payments in lieu of dividends",
      "",
      "Crop insurance proceeds",
      "Excess golden parachute payment",
      "Gross proceeds paid to an attorney",
      "Section 409A deferrals",
      "Section 409A income",
      "Fish Purchased for resale",
      "Prior Year Nonemployee Comp",
      "",
      ""},
     false,
     false,
     true,
     true},
    {"1099-NEC",
     {"Nonemployee Compensation",
      "",
      "",
      "Federal Income Tax Withheld",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      ""},
     false,
     false,
     false,
     true},
    // No return type chosen yet, and a text that names none of the four: neutral captions, nothing hidden.
    {"", neutralCaptions(), true, true, true, true},
    {"1099-K", neutralCaptions(), true, true, true, true},
};

// Parameterised over kArrangements, so each of the six cases runs both tests below.
class SetPanelTest : public PayeeFixture, public ::testing::WithParamInterface<ArrangementCase>
{
protected:
    // A payee on screen with a value in every per-form field and every code.
    void fillPayee()
    {
        vendor->Name1()->setText(QStringLiteral("Acme"));
        vendor->TIN()->setText(QStringLiteral("123456789"));
        for (const QString& b : kBoxes) {
            // Each box gets "1" followed by its index: Box 1 gets 10.00, Box 4 gets 13.00 and Box
            // J gets 117.00, so every box is non-empty and distinct.
            vendor->box(b)->setText(QStringLiteral("1%1.00").arg(kBoxes.indexOf(b)));
        }
        vendor->StateIncomeTax()->setText(QStringLiteral("5.00"));
        vendor->LocalIncomeTax()->setText(QStringLiteral("6.00"));
        vendor->CUSIP()->setText(QStringLiteral("CUSIP1"));
        vendor->ForeignCountry()->setText(QStringLiteral("Canada"));
        // The popups are chosen by row text, which through their handlers also writes the TINType
        // and CombineFedStateCd carriers.
        vendor->i_TINType()->SelectRowWithText(QStringLiteral("EIN"));
        vendor->i_FedStCd()->SelectRowWithText(QStringLiteral("Ohio"));
        vendor->CorReturnInd()->SelectRowWithText(QStringLiteral("G"));
        for (QCheckBox* box : {vendor->s_FATCA(), vendor->s_DirectSales(), vendor->s_TIN2(), vendor->s_ForeignInd()}) {
            box->setChecked(true);
        }
    }
};

TEST_P(SetPanelTest, ArrangesCaptionsBoxesAndEmptiesPerFormValues)
{
    const ArrangementCase& c = GetParam();
    // The arrangement before must not leak into this one.
    vendor->SetPanel(QStringLiteral("1099-NEC"));
    fillPayee();
    // The switch from 1099-NEC runs SetPanel outside any payee load, so per-form values must be
    // emptied.
    vendor->SetPanel(QString::fromLatin1(c.returnType));

    for (const QString& b : kBoxes) {
        const bool shown = c.shows(b);
        EXPECT_EQ(!vendor->box(b)->isHidden(), shown) << "Box" << b.toStdString();
        EXPECT_EQ(!vendor->lblBox(b)->isHidden(), shown) << "lblB" << b.toStdString();
        if (shown) {
            EXPECT_EQ(vendor->lblBox(b)->text(), c.captions.at(kBoxes.indexOf(b))) << "lblB" << b.toStdString();
        }
    }
    EXPECT_EQ(!vendor->ForeignCountry()->isHidden(), c.foreignCountry);
    EXPECT_EQ(!vendor->lblForCou()->isHidden(), c.foreignCountry);
    EXPECT_EQ(!vendor->CUSIP()->isHidden(), c.cusip);
    EXPECT_EQ(!vendor->lblCUSIP()->isHidden(), c.cusip);
    EXPECT_EQ(!vendor->s_FATCA()->isHidden(), c.fatca);
    EXPECT_EQ(!vendor->s_DirectSales()->isHidden(), c.directSales);
    // These controls stay visible under every return type, including the empty and unknown ones.
    for (QWidget* always : std::initializer_list<QWidget*> {vendor->s_TIN2(),
                                                            vendor->s_ForeignInd(),
                                                            vendor->StateIncomeTax(),
                                                            vendor->LocalIncomeTax(),
                                                            vendor->i_FedStCd(),
                                                            vendor->lblFedState(),
                                                            vendor->i_TINType(),
                                                            vendor->CorReturnInd()}) {
        EXPECT_FALSE(always->isHidden()) << always->objectName().toStdString();
    }

    // Per-form values are emptied; identity, Box4, the corrected indicator and the foreign indicator stay.
    for (const QString& b : kBoxes) {
        // Only Box4 keeps its value (13.00), even under 1099-DIV, where the arrangement hides it.
        EXPECT_EQ(vendor->box(b)->text().isEmpty(), b != "4") << "Box" << b.toStdString();
    }
    for (TextField* f : {vendor->StateIncomeTax(),
                         vendor->LocalIncomeTax(),
                         vendor->CUSIP(),
                         vendor->ForeignCountry(),
                         vendor->TINType(),
                         vendor->CombineFedStateCd()}) {
        EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
    }
    EXPECT_FALSE(vendor->s_FATCA()->isChecked());
    EXPECT_FALSE(vendor->s_DirectSales()->isChecked());
    EXPECT_FALSE(vendor->s_TIN2()->isChecked());
    EXPECT_TRUE(vendor->s_ForeignInd()->isChecked());
    // CombineFedStateCd was emptied, so the state popup must show no row either.
    EXPECT_EQ(vendor->i_FedStCd()->SelectedRowIndex(), -1);
    // The TIN-type code was emptied, so the popup must not go on showing "EIN".
    EXPECT_EQ(vendor->i_TINType()->SelectedRowIndex(), -1);
    EXPECT_EQ(vendor->CorReturnInd()->SelectedRowText(), QStringLiteral("G"));
    EXPECT_EQ(vendor->Name1()->text(), QStringLiteral("Acme"));
    EXPECT_EQ(vendor->TIN()->text(), QStringLiteral("123456789"));

    // The carriers are shown by the arrangement, but only as a 1-pixel strip that never takes the focus.
    for (TextField* carrier : {vendor->Id(), vendor->TINType(), vendor->CombineFedStateCd()}) {
        EXPECT_FALSE(carrier->isHidden());
        // Every carrier sits in the same fixed rectangle, one pixel wide and with its own height,
        // so it carries a value without being usable.
        EXPECT_EQ(carrier->geometry(), QRect(482, 36, 1, carrier->height()));
        EXPECT_EQ(carrier->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(carrier->isReadOnly());
    }
}

TEST_P(SetPanelTest, KeepsEveryValueWhileAPayeeIsLoading)
{
    const ArrangementCase& c = GetParam();
    fillPayee();
    vendor->TINType()->setText(QStringLiteral("1"));
    vendor->CombineFedStateCd()->setText(QStringLiteral("39"));
    // With vendorLoading set, SetPanel still shows and hides boxes for the type but empties
    // nothing. This keeps the values of a payee being loaded.
    App().vendorLoading = true;
    vendor->SetPanel(QString::fromLatin1(c.returnType));
    App().vendorLoading = false;

    for (const QString& b : kBoxes) {
        EXPECT_FALSE(vendor->box(b)->text().isEmpty()) << "Box" << b.toStdString();
        EXPECT_EQ(!vendor->box(b)->isHidden(), c.shows(b));
    }
    EXPECT_EQ(vendor->TINType()->text(), QStringLiteral("1"));
    EXPECT_EQ(vendor->CombineFedStateCd()->text(), QStringLiteral("39"));
    EXPECT_EQ(vendor->CUSIP()->text(), QStringLiteral("CUSIP1"));
    EXPECT_TRUE(vendor->s_FATCA()->isChecked());
    EXPECT_EQ(vendor->i_FedStCd()->SelectedRowText(), QStringLiteral("Ohio"));
    EXPECT_EQ(vendor->i_TINType()->SelectedRowText(), QStringLiteral("EIN"));
}

// Instantiates one case per entry of kArrangements, six in all.
INSTANTIATE_TEST_SUITE_P(ReturnTypes, SetPanelTest, ::testing::ValuesIn(kArrangements));

using PayeePanelTest = PayeeFixture;

TEST_F(PayeePanelTest, BuildsItsControlsInBindingOrder)
{
    // There are 73 controls in binding order. The indices pin where BoxB, BoxD, CorReturnInd and
    // Id sit, and the counts by kind add up to the total: 33 + 4 + 30 + 3 + 3 = 73.
    ASSERT_EQ(vendor->ControlCount(), 73);
    EXPECT_EQ(vendor->ControlAt(0)->objectName(), QStringLiteral("BoxB"));
    EXPECT_EQ(vendor->ControlAt(29)->objectName(), QStringLiteral("BoxD"));
    EXPECT_EQ(vendor->ControlAt(59)->objectName(), QStringLiteral("CorReturnInd"));
    EXPECT_EQ(vendor->ControlAt(72)->objectName(), QStringLiteral("Id"));
    int fields = 0, checks = 0, labels = 0, popups = 0, buttons = 0;
    for (QWidget* c : vendor->controls()) {
        fields += qobject_cast<TextField*>(c) != nullptr;
        checks += qobject_cast<QCheckBox*>(c) != nullptr;
        labels += qobject_cast<QLabel*>(c) != nullptr;
        popups += qobject_cast<PopupMenu*>(c) != nullptr;
        buttons += qobject_cast<PushButton*>(c) != nullptr;
    }
    EXPECT_EQ(fields, 33);
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(labels, 30);
    EXPECT_EQ(popups, 3);
    EXPECT_EQ(buttons, 3);
    // Opened: no popup shows a choice, and the carriers are not shown before the first arrangement.
    EXPECT_EQ(vendor->CorReturnInd()->SelectedRowIndex(), -1);
    EXPECT_EQ(vendor->i_TINType()->SelectedRowIndex(), -1);
    EXPECT_EQ(vendor->i_FedStCd()->SelectedRowIndex(), -1);
    EXPECT_TRUE(vendor->Id()->isHidden());
    // A freshly built panel is in update mode u; insert mode i starts only when Add is pressed.
    EXPECT_EQ(vendor->fEditType, QStringLiteral("u"));
}

// Every column of Vendor comes back into the control it was saved from.
TEST_F(PayeePanelTest, AllColumnsRoundTrip)
{
    chooseReturnType(QStringLiteral("1099-MISC"));
    vendor->btnAdd()->Press();
    const QStringList texts {
        "Name1", "Name2", "Addr", "City", "State", "Zip", "TIN", "AccountNo", "CUSIP", "ForeignCountry"};
    const QStringList values {
        "Acme Corp", "Attn Pay", "1 Main St", "Dayton", "OH", "45402", "123456789", "AC-77", "912828XY1", "Canada"};
    for (int i = 0; i < texts.size(); ++i) {
        // controlAs finds a control by object name, which matches its Vendor column name, so one
        // list serves both the controls and the columns.
        vendor->controlAs<TextField>(texts[i])->setText(values[i]);
    }
    QStringList amounts;
    for (const QString& b : kBoxes) {
        amounts << QStringLiteral("Box") + b;
    }
    amounts << QStringLiteral("StateIncomeTax") << QStringLiteral("LocalIncomeTax");
    for (int i = 0; i < amounts.size(); ++i) {
        // Amounts are 1000.25, 1001.25 and so on, so every column gets its own value: Box1 gets
        // 1000.25 and LocalIncomeTax, the twentieth, gets 1019.25.
        vendor->controlAs<TextField>(amounts[i])->setText(QStringLiteral("%1.25").arg(1000 + i));
    }
    vendor->CorReturnInd()->SelectRowWithText(QStringLiteral("C"));
    vendor->i_TINType()->SelectRowWithText(QStringLiteral("EIN"));
    vendor->i_FedStCd()->SelectRowWithText(QStringLiteral("Alabama"));
    for (QCheckBox* box : {vendor->s_TIN2(), vendor->s_DirectSales(), vendor->s_FATCA(), vendor->s_ForeignInd()}) {
        box->setChecked(true);
    }
    vendor->btnSave()->Press();
    const qint64 rowid = vendor->Id()->text().toLongLong();
    ASSERT_GT(rowid, 0);
    EXPECT_EQ(vendorRows(), 1);

    // The stored row, column by column.
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(vendorValue(texts[i], rowid), values[i]) << texts[i].toStdString();
    }
    for (int i = 0; i < amounts.size(); ++i) {
        // typeof must be real: amounts are stored as numbers, not as the grouped text the field
        // shows.
        EXPECT_EQ(vendorValue(QStringLiteral("typeof(%1)").arg(amounts[i]), rowid), QStringLiteral("real"));
        EXPECT_EQ(vendorValue(amounts[i], rowid).toDouble(), 1000.25 + i) << amounts[i].toStdString();
    }
    EXPECT_EQ(vendorValue("CorReturnInd", rowid), "C");
    // EIN is stored as TINType 1 and Alabama as state code 01.
    EXPECT_EQ(vendorValue("TINType", rowid), "1");
    EXPECT_EQ(vendorValue("CombineFedStateCd", rowid), "01");
    for (const char* column : {"TIN2", "DirectSales", "FATCA", "ForeignInd"}) {
        EXPECT_EQ(vendorValue(column, rowid), "1") << column;
    }

    // Loaded into the panel from scratch, every control shows its value again.
    vendor->btnAdd()->Press();
    ASSERT_EQ(vendor->LoadPayee(rowid), utlData::LoadOutcome::Loaded);
    EXPECT_FALSE(App().vendorLoading);
    EXPECT_EQ(vendor->Id()->text(), QString::number(rowid));
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(vendor->controlAs<TextField>(texts[i])->text(), values[i]) << texts[i].toStdString();
    }
    for (int i = 0; i < amounts.size(); ++i) {
        // Loaded amounts show grouped with two decimals: i = 5 gives 1005.25, shown as "1,005.25".
        EXPECT_EQ(vendor->controlAs<TextField>(amounts[i])->text(), QStringLiteral("1,%1.25").arg(i, 3, 10, QChar('0')))
            << amounts[i].toStdString();
    }
    EXPECT_EQ(vendor->CorReturnInd()->SelectedRowText(), "C");
    EXPECT_EQ(vendor->i_TINType()->SelectedRowText(), "EIN");
    EXPECT_EQ(vendor->i_FedStCd()->SelectedRowText(), "Alabama");
    EXPECT_EQ(vendor->CombineFedStateCd()->text(), "01");
    for (QCheckBox* box : {vendor->s_TIN2(), vendor->s_DirectSales(), vendor->s_FATCA(), vendor->s_ForeignInd()}) {
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    }
    EXPECT_EQ(vendor->fEditType, "u");
    EXPECT_TRUE(vendor->btnAdd()->isEnabled());

    // Saved again unchanged, the row keeps every value (the grouping commas are not stored).
    vendor->btnSave()->Press();
    EXPECT_EQ(vendorRows(), 1);
    EXPECT_EQ(vendorValue("Box1", rowid).toDouble(), 1000.25);
    EXPECT_EQ(vendorValue("CombineFedStateCd", rowid), "01");
}

// tinRowAfterLoad differs from tinRow where several TIN rows share one code: ITIN and ATIN both
// store 2, and code 2 loads back as SSN.
struct CodeCase
{
    const char* tinRow;
    const char* tinCode;
    const char* tinRowAfterLoad;
    const char* stateRow;
    const char* stateCode;
};

TEST_F(PayeePanelTest, CodePopupsStoreCodesAndSelectRowsFromThem)
{
    // N/A stores an empty TINType and loads back as N/A.
    const CodeCase cases[] = {
        {"EIN", "1", "EIN", "Wisconsin", "55"},
        {"SSN", "2", "SSN", "South Carolina", "45"},
        {"ITIN", "2", "SSN", "District of Columbia", "11"},
        {"ATIN", "2", "SSN", "Alabama", "01"},
        {"N/A", "", "N/A", "New Jersey", "34"},
    };
    // A return type is chosen first, so the payee panel is enabled and Add starts a fresh insert
    // for each case.
    chooseReturnType(QStringLiteral("1099-NEC"));
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.tinRow);
        vendor->btnAdd()->Press();
        vendor->Name1()->setText(QString::fromLatin1(c.tinRow));
        ASSERT_TRUE(vendor->i_TINType()->SelectRowWithText(QString::fromLatin1(c.tinRow)));
        ASSERT_TRUE(vendor->i_FedStCd()->SelectRowWithText(QString::fromLatin1(c.stateRow)));
        EXPECT_EQ(vendor->TINType()->text(), QString::fromLatin1(c.tinCode));
        EXPECT_EQ(vendor->CombineFedStateCd()->text(), QString::fromLatin1(c.stateCode));
        vendor->btnSave()->Press();
        const qint64 rowid = vendor->Id()->text().toLongLong();
        EXPECT_EQ(vendorValue("TINType", rowid), QString::fromLatin1(c.tinCode));
        EXPECT_EQ(vendorValue("CombineFedStateCd", rowid), QString::fromLatin1(c.stateCode));

        vendor->btnAdd()->Press();
        ASSERT_EQ(vendor->LoadPayee(rowid), utlData::LoadOutcome::Loaded);
        EXPECT_EQ(vendor->i_TINType()->SelectedRowText(), QString::fromLatin1(c.tinRowAfterLoad));
        EXPECT_EQ(vendor->i_FedStCd()->SelectedRowText(), QString::fromLatin1(c.stateRow));
        // Selecting from the stored code writes back the same code.
        EXPECT_EQ(vendor->TINType()->text(), QString::fromLatin1(c.tinCode));
        EXPECT_EQ(vendor->CombineFedStateCd()->text(), QString::fromLatin1(c.stateCode));
    }
}

// Every state the combined federal/state program takes, with the code the K and B records carry: the popup's row
// order, the code a choice writes and the row a stored code selects. A wrong code sends the payee to another state.
TEST_F(PayeePanelTest, EveryFederalStateRowHasItsCodeBothWays)
{
    const std::pair<const char*, const char*> states[] = {
        {"Alabama", "01"},       {"Arizona", "04"},        {"Arkansas", "05"},     {"California", "06"},
        {"Colorado", "07"},      {"Connecticut", "08"},    {"Delaware", "10"},     {"District of Columbia", "11"},
        {"Georgia", "13"},       {"Hawaii", "15"},         {"Idaho", "16"},        {"Indiana", "18"},
        {"Kansas", "20"},        {"Louisiana", "22"},      {"Maine", "23"},        {"Maryland", "24"},
        {"Massachusetts", "25"}, {"Michigan", "26"},       {"Minnesota", "27"},    {"Mississippi", "28"},
        {"Missouri", "29"},      {"Montana", "30"},        {"Nebraska", "31"},     {"New Jersey", "34"},
        {"New Mexico", "35"},    {"North Carolina", "37"}, {"North Dakota", "38"}, {"Ohio", "39"},
        {"Oklahoma", "40"},      {"Pennsylvania", "42"},   {"Rhode Island", "44"}, {"South Carolina", "45"},
        {"Wisconsin", "55"},
    };
    PopupMenu* popup = vendor->i_FedStCd();
    // The popup must have exactly these 33 rows in this order, so a row added, dropped or moved
    // fails here.
    ASSERT_EQ(popup->count(), static_cast<int>(std::size(states)));
    for (int row = 0; row < popup->count(); ++row) {
        const QString state = QString::fromLatin1(states[row].first);
        const QString code = QString::fromLatin1(states[row].second);
        SCOPED_TRACE(states[row].first);
        EXPECT_EQ(popup->RowTextAt(row), state);

        // The carrier is cleared first, so the code seen afterwards can only come from this row's
        // selection.
        vendor->CombineFedStateCd()->clear();
        popup->setSelectedRowIndex(row);
        EXPECT_EQ(vendor->CombineFedStateCd()->text(), code);

        // Deselecting keeps the code; SetLoadPops then picks the row from CombineFedStateCd, as a
        // load does, and writes the same code back.
        popup->setSelectedRowIndex(-1);
        vendor->SetLoadPops();
        EXPECT_EQ(popup->SelectedRowText(), state);
        EXPECT_EQ(vendor->CombineFedStateCd()->text(), code);
    }
}

// Codes outside the tables (an imported file, an older program) show no row and are written back unchanged; a
// corrected indicator that no row carries leaves its popup without a selection.
TEST_F(PayeePanelTest, UnknownStoredCodesSelectNothingAndSurviveASave)
{
    // Three stored rows, none matching a state row (21, AL, 1 rather than 01) or a
    // corrected-indicator row (X, "g " with its space, Q). Their TINTypes are 3, EIN as text, and
    // 2.
    const char* const stored[][3] = {{"3", "21", "X"}, {"EIN", "AL", "g "}, {"2", "1", "Q"}};
    for (const auto& row : stored) {
        db().ExecuteSQL(
            QStringLiteral(
                "INSERT INTO Vendor (Name1, TINType, CombineFedStateCd, CorReturnInd) VALUES ('P', ?, ?, ?)"),
            {row[0], row[1], row[2]});
    }
    for (qint64 rowid = 1; rowid <= 3; ++rowid) {
        SCOPED_TRACE(rowid);
        const QString tin = vendorValue("TINType", rowid);
        const QString state = vendorValue("CombineFedStateCd", rowid);
        ASSERT_EQ(vendor->LoadPayee(rowid), utlData::LoadOutcome::Loaded);
        EXPECT_FALSE(App().vendorLoading);
        EXPECT_EQ(vendor->i_FedStCd()->SelectedRowIndex(), -1);
        EXPECT_EQ(vendor->CorReturnInd()->SelectedRowIndex(), -1);
        // Only TINType 2 selects a row (SSN); 3 and the text EIN leave the TIN popup empty.
        EXPECT_EQ(vendor->i_TINType()->SelectedRowText(), tin == "2" ? QStringLiteral("SSN") : QString());
        // The carriers keep the codes as loaded, so Save writes each back unchanged, even those no
        // popup row shows.
        vendor->btnSave()->Press();
        EXPECT_EQ(vendorValue("TINType", rowid), tin);
        EXPECT_EQ(vendorValue("CombineFedStateCd", rowid), state);
    }
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(PayeePanelTest, LoadingFlagIsResetWhenTheLoadFails)
{
    // With the Vendor table gone, LoadPayee returns Failed and reports one Form Load Error, and
    // vendorLoading is still cleared.
    db().ExecuteSQL(QStringLiteral("DROP TABLE Vendor"));
    EXPECT_EQ(vendor->LoadPayee(1), utlData::LoadOutcome::Failed);
    EXPECT_FALSE(App().vendorLoading);
    const QStringList messages = prompt().takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Form Load Error: ")));
}

TEST_F(PayeePanelTest, FirstStartWithoutReturnTypeThenChoosingOneSavesOnePayee)
{
    // A new database: nothing stored, so the payees wait for a return type.
    EXPECT_TRUE(params->LoadParams1099());
    EXPECT_FALSE(vendor->isEnabled());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(App().g1099Type.isEmpty());
    EXPECT_EQ(params->n_ReturnType()->SelectedRowIndex(), -1);
    // Add on the disabled panel still resets it with neutral captions, since no type is chosen.
    vendor->btnAdd()->Press();
    EXPECT_EQ(vendor->lblBox("1")->text(), QStringLiteral("Box 1"));

    chooseReturnType(QStringLiteral("1099-NEC"));
    EXPECT_TRUE(vendor->isEnabled());
    EXPECT_TRUE(list->isEnabled());
    vendor->btnAdd()->Press();
    EXPECT_EQ(vendor->fEditType, QStringLiteral("i"));
    EXPECT_FALSE(vendor->btnAdd()->isEnabled());
    EXPECT_TRUE(vendor->Box2()->isHidden());
    // keyClicks types through the field filters: the comma in the name is dropped on save, and the
    // amount's grouping comma is accepted and stored as 1234.5.
    QTest::keyClicks(vendor->Name1(), QStringLiteral("Acme, Inc"));
    QTest::keyClicks(vendor->Box1(), QStringLiteral("1,234.50"));
    vendor->btnSave()->Press();

    EXPECT_EQ(vendorRows(), 1);
    const qint64 rowid = vendor->Id()->text().toLongLong();
    ASSERT_GT(rowid, 0);
    EXPECT_EQ(vendorValue("Name1", rowid), QStringLiteral("Acme Inc"));
    EXPECT_EQ(vendorValue("Box1", rowid).toDouble(), 1234.5);
    // The hidden Box2 is stored as empty text, neither NULL nor a number.
    EXPECT_EQ(vendorValue("Box2", rowid), QString());
    EXPECT_EQ(vendorValue("typeof(Box2)", rowid), QStringLiteral("text"));
    EXPECT_EQ(vendor->fEditType, QStringLiteral("u"));
    EXPECT_TRUE(vendor->btnAdd()->isEnabled());
    // After the save the list holds one row: the rowid in column 0 and Name1 in column 1.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QString::number(rowid));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Acme Inc"));

    // The second Save updates the row it inserted.
    vendor->Name2()->setText(QStringLiteral("Second line"));
    vendor->btnSave()->Press();
    EXPECT_EQ(vendorRows(), 1);
    EXPECT_EQ(vendorValue("Name2", rowid), QStringLiteral("Second line"));
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(PayeePanelTest, FailedInsertStaysInInsertModeSoTheNextSaveInserts)
{
    chooseReturnType(QStringLiteral("1099-INT"));
    vendor->btnAdd()->Press();
    vendor->Name1()->setText(QStringLiteral("Lost Payee"));
    // With the table renamed the insert fails. The panel stays in mode i with no Id and keeps the
    // typed name, so the same Save inserts once the table is back.
    db().ExecuteSQL(QStringLiteral("ALTER TABLE Vendor RENAME TO VendorAway"));
    vendor->btnSave()->Press();
    const QStringList messages = prompt().takeMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Form Save Error: ")));
    EXPECT_EQ(vendor->fEditType, QStringLiteral("i"));
    EXPECT_TRUE(vendor->Id()->text().isEmpty());
    EXPECT_EQ(vendor->Name1()->text(), QStringLiteral("Lost Payee"));

    db().ExecuteSQL(QStringLiteral("ALTER TABLE VendorAway RENAME TO Vendor"));
    vendor->btnSave()->Press();
    EXPECT_EQ(vendorRows(), 1);
    EXPECT_EQ(vendor->fEditType, QStringLiteral("u"));
    EXPECT_EQ(vendorValue("Name1", vendor->Id()->text().toLongLong()), QStringLiteral("Lost Payee"));
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

// Another program removed the payee on screen: a Save stores nothing and says so, and the panel lets go of the
// rowid, so that a payee stored later under the same rowid is never overwritten.
TEST_F(PayeePanelTest, SaveWhoseRowIsGoneSaysSoAndNeverReachesALaterRow)
{
    const QString gone = QStringLiteral("This payee is no longer stored. Press Add to enter a new one.");
    chooseReturnType(QStringLiteral("1099-NEC"));
    db().ExecuteSQL(QStringLiteral("INSERT INTO Vendor (Name1) VALUES ('Keep'), ('Gone')"));
    ASSERT_EQ(vendor->LoadPayee(2), utlData::LoadOutcome::Loaded);
    {
        // A second connection to the same file acts as the other program; leaving the block closes
        // it before the Save.
        SQLiteDatabase otherProgram(db().DatabaseFile);
        otherProgram.Connect();
        otherProgram.ExecuteSQL(QStringLiteral("DELETE FROM Vendor WHERE rowid = 2"));
    }
    vendor->Name1()->setText(QStringLiteral("Edited"));
    // The Save finds rowid 2 gone, reports it, keeps the typed name and empties Id.
    vendor->btnSave()->Press();
    EXPECT_EQ(prompt().takeMessages(), QStringList {gone});
    EXPECT_EQ(vendor->Name1()->text(), QStringLiteral("Edited"));
    EXPECT_TRUE(vendor->Id()->text().isEmpty());

    // With row 2 deleted the highest rowid is 1, so SQLite gives this new row rowid 2, as the next
    // line asserts.
    db().ExecuteSQL(QStringLiteral("INSERT INTO Vendor (Name1) VALUES ('Later')"));
    ASSERT_EQ(vendorValue("Name1", 2), QStringLiteral("Later"));
    // The panel has already let go of rowid 2, so this Save reports again and leaves Later
    // untouched.
    vendor->btnSave()->Press();
    EXPECT_EQ(prompt().takeMessages(), QStringList {gone});

    // The program's connection is closed and the file reopened, so the check reads what is stored.
    const QString file = db().DatabaseFile;
    App().gDB.reset();
    SQLiteDatabase reopened(file);
    reopened.Connect();
    EXPECT_EQ(scalar(reopened,
                     QStringLiteral("SELECT group_concat(Name1, ',') FROM (SELECT Name1 FROM Vendor ORDER BY rowid)")),
              QStringLiteral("Keep,Later"));
}

// Another program changed the payees behind the panel: neither a Save nor a Delete reaches another payee or takes the
// one shown for gone, and the panel keeps what was typed.
TEST_F(PayeePanelTest, SaveAndDeleteReachOnlyThePayeeShown)
{
    const QString changed = QStringLiteral("This payee was changed or removed by another program since it was shown; "
                                           "nothing was %1. Select it again in the list.");
    const QString moved = QStringLiteral("This payee is still stored, but another program changed the stored payees "
                                         "since it was shown; nothing was %1. Select it again in the list.");
    // Each case puts Keep at rowid 1 and the shown payee at rowid 2, then has another connection
    // change the table. Either rowid 2 now holds a different payee, or VACUUM renumbers the rows
    // so the shown payee moves to rowid 1.
    const struct
    {
        const char* name;
        // The name of the payee shown, as SQL.
        const char* shown;
        QStringList otherProgram;
        QString message;
        QString stored;
    } cases[] = {
        {"a newcomer took the rowid of the payee shown",
         "'Shown'",
         {"DELETE FROM Vendor WHERE rowid = 2", "INSERT INTO Vendor (Name1) VALUES ('Newcomer')"},
         changed,
         "Keep,Newcomer"},
        {"a compact moved the payee shown below its rowid",
         "'Shown'",
         {"DELETE FROM Vendor WHERE rowid = 1", "VACUUM"},
         moved,
         "Shown"},
        // Another program's import of a Windows-1252 file keeps its bytes: "Straße" is no UTF-8.
        {"a compact moved the payee shown, whose name is stored as Windows-1252 bytes",
         "CAST(X'53747261DF65' AS TEXT)",
         {"DELETE FROM Vendor WHERE rowid = 1", "VACUUM"},
         moved,
         QStringLiteral("Stra\uFFFDe")},
    };
    chooseReturnType(QStringLiteral("1099-NEC"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().ExecuteSQL(QStringLiteral("DELETE FROM Vendor"));
        // The rowids are given explicitly, so the shown payee is always loaded as rowid 2.
        db().ExecuteSQL(QStringLiteral("INSERT INTO Vendor (rowid, Name1) VALUES (1, 'Keep'), (2, %1)").arg(c.shown));
        ASSERT_EQ(vendor->LoadPayee(2), utlData::LoadOutcome::Loaded);
        SQLiteDatabase otherProgram(db().DatabaseFile);
        otherProgram.Connect();
        for (const QString& statement : c.otherProgram) {
            otherProgram.ExecuteSQL(statement);
        }
        // Both actions are tried in turn, and each is refused with the case's message, filled in
        // with "saved" and then "deleted".
        vendor->Name1()->setText(QStringLiteral("Edited"));
        vendor->btnSave()->Press();
        prompt().queueAnswer(Prompt::Button::Action);
        vendor->btnDelete()->Press();
        prompt().takeQuestions();
        EXPECT_EQ(prompt().takeMessages(),
                  (QStringList {c.message.arg(QStringLiteral("saved")), c.message.arg(QStringLiteral("deleted"))}));
        EXPECT_EQ(vendor->Name1()->text(), QStringLiteral("Edited"));
        // After both refusals the panel still holds rowid 2 in mode u, so the user can reselect
        // the payee without losing the edit.
        EXPECT_EQ(vendor->Id()->text(), QStringLiteral("2"));
        EXPECT_EQ(vendor->fEditType, QStringLiteral("u"));
        // The other connection checks that neither action changed the file. In the third case the
        // stored name reads back with a replacement character.
        EXPECT_EQ(scalar(otherProgram,
                         QStringLiteral("SELECT group_concat(Name1, ',') FROM (SELECT Name1 FROM Vendor ORDER BY "
                                        "rowid)")),
                  c.stored);
    }
}

// Another program writes for a moment (a backup tool, a database browser): the Delete waits for it and deletes.
TEST_F(PayeePanelTest, DeleteWaitsOutAnotherProgramsShortWrite)
{
    chooseReturnType(QStringLiteral("1099-NEC"));
    db().ExecuteSQL(QStringLiteral("INSERT INTO Vendor (Name1) VALUES ('Keep'), ('Gone')"));
    ASSERT_EQ(vendor->LoadPayee(2), utlData::LoadOutcome::Loaded);
    {
        // The locking connection holds a write that commits after 300 ms, and the Delete must wait
        // through it instead of failing.
        LockHolder otherProgram(db().DatabaseFile, LockHolder::Kind::Writing);
        otherProgram.execute("INSERT INTO Vendor (Name1) VALUES ('Other')");
        otherProgram.commitAfter(std::chrono::milliseconds(300));
        prompt().queueAnswer(Prompt::Button::Action);
        vendor->btnDelete()->Press();
        prompt().takeQuestions();
    }
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
    // After a successful delete the panel is in insert mode, ready for a new payee.
    EXPECT_EQ(vendor->fEditType, QStringLiteral("i"));
    // The other connection's row is committed, and the shown payee is gone.
    EXPECT_EQ(storedPayees(), QStringLiteral("Keep,Other"));
}

// A Save cut short by an error nobody expected (here the memory running out while it reads the row back) must not
// leave the Delete's mode behind: the user's next Save would delete the payee without asking.
TEST_F(PayeePanelTest, DeleteModeEndsWithTheDelete)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer maps more memory than any limit would let through";
#endif
    chooseReturnType(QStringLiteral("1099-NEC"));
    // Shown gets a Name2 of kLongField characters, so that reading the row back needs a large
    // allocation.
    db().ExecuteSQL(QStringLiteral("INSERT INTO Vendor (Name1, Name2) VALUES ('Keep', ''), ('Shown', ?)"),
                    {QString(kLongField, QLatin1Char('x'))});
    // The four steps run in a child run against the file: load payee 2, press Delete, report
    // fEditType, then rename and Save. The output shows the Delete ended with bad_alloc and left
    // mode u, and the file shows the Save updated the payee.
    const ChildRun child = deleteOutOfMemory(db().DatabaseFile,
                                             {[&] { return vendor->LoadPayee(2) == utlData::LoadOutcome::Loaded; },
                                              [&] { vendor->btnDelete()->Press(); },
                                              [&] { return vendor->fEditType; },
                                              [&] {
                                                  vendor->Name1()->setText(QStringLiteral("Renamed"));
                                                  vendor->btnSave()->Press();
                                              }});
    ASSERT_EQ(child.failure, QString());
    EXPECT_EQ(child.output.toStdString(), "std::bad_alloc / u");
    EXPECT_EQ(storedPayees(), QStringLiteral("Keep,Renamed"));
}

// A Delete that another program's lock refused leaves the payee shown and addressed, so the next Save updates it
// instead of storing a nameless payee.
TEST_F(PayeePanelTest, DeleteRefusedByALockKeepsThePayeeShown)
{
    // A 20 ms busy timeout makes the locked statement fail quickly instead of waiting.
    SQLiteDatabase::setBusyTimeout(20);
    chooseReturnType(QStringLiteral("1099-NEC"));
    db().ExecuteSQL(QStringLiteral("INSERT INTO Vendor (Name1, Box1) VALUES ('Keep', 5), ('Shown', 10)"));
    ASSERT_EQ(vendor->LoadPayee(2), utlData::LoadOutcome::Loaded);
    {
        // The reader's lock refuses the delete's write. The error comes as a Form Save Error, and
        // the payee stays loaded as rowid 2 in mode u with Add enabled.
        LockHolder backupTool(db().DatabaseFile, LockHolder::Kind::Reader);
        prompt().queueAnswer(Prompt::Button::Action);
        vendor->btnDelete()->Press();
        prompt().takeQuestions();
    }
    EXPECT_EQ(prompt().takeMessages(), QStringList {QStringLiteral("Form Save Error: database is locked")});
    EXPECT_EQ(vendor->Name1()->text(), QStringLiteral("Shown"));
    EXPECT_EQ(vendor->Id()->text(), QStringLiteral("2"));
    EXPECT_EQ(vendor->fEditType, QStringLiteral("u"));
    EXPECT_TRUE(vendor->btnAdd()->isEnabled());

    vendor->Name1()->setText(QStringLiteral("Renamed"));
    vendor->btnSave()->Press();
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
    // Box1 of the shown payee survives the rename and save and reads back as 10.0, so the row was
    // updated, not replaced.
    EXPECT_EQ(vendorValue(QStringLiteral("Box1"), 2), QStringLiteral("10.0"));
    EXPECT_EQ(storedPayees(), QStringLiteral("Keep,Renamed"));
}

// A payee being typed survives a load that another program's lock refused: the panel stays new, so the Save
// inserts it.
TEST_F(PayeePanelTest, ALoadThatFailsLeavesTheTypedPayeeAsItWas)
{
    SQLiteDatabase::setBusyTimeout(20);
    chooseReturnType(QStringLiteral("1099-NEC"));
    db().ExecuteSQL(QStringLiteral("INSERT INTO Vendor (Name1, TINType) VALUES ('Stored', 1)"));
    vendor->btnAdd()->Press();
    QTest::keyClicks(vendor->Name1(), QStringLiteral("Typed"));
    QTest::keyClicks(vendor->Box1(), QStringLiteral("12.50"));
    vendor->i_TINType()->SelectRowWithText(QStringLiteral("SSN"));
    {
        // The writer's lock makes LoadPayee fail. The typed name, amount and TIN choice stay, and
        // the panel stays in mode i with no Id and Add disabled.
        LockHolder otherProgram(db().DatabaseFile, LockHolder::Kind::Writer);
        EXPECT_EQ(vendor->LoadPayee(1), utlData::LoadOutcome::Failed);
    }
    EXPECT_EQ(prompt().takeMessages(), QStringList {QStringLiteral("Form Load Error: database is locked")});
    EXPECT_EQ(vendor->Name1()->text(), QStringLiteral("Typed"));
    EXPECT_EQ(vendor->Box1()->text(), QStringLiteral("12.50"));
    EXPECT_EQ(vendor->i_TINType()->SelectedRowText(), QStringLiteral("SSN"));
    EXPECT_EQ(vendor->fEditType, QStringLiteral("i"));
    EXPECT_TRUE(vendor->Id()->text().isEmpty());
    EXPECT_FALSE(vendor->btnAdd()->isEnabled());
    EXPECT_FALSE(App().vendorLoading);

    vendor->btnSave()->Press();
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
    EXPECT_EQ(storedPayees(), QStringLiteral("Stored,Typed"));
}

TEST_F(PayeePanelTest, DeleteAsksAndOnlyTheConfirmationDeletes)
{
    chooseReturnType(QStringLiteral("1099-DIV"));
    // Two payees are added through the panel; after the loop Gone is on screen.
    for (const char* name : {"Keep", "Gone"}) {
        vendor->btnAdd()->Press();
        vendor->Name1()->setText(QString::fromLatin1(name));
        vendor->btnSave()->Press();
    }
    const QString goneId = vendor->Id()->text();

    // Cancel leaves the row, the mode and the Id as they were.
    prompt().queueAnswer(Prompt::Button::Cancel);
    vendor->btnDelete()->Press();
    EXPECT_EQ(prompt().takeQuestions(), QStringList {QStringLiteral("Are you sure you want to delete this record?")});
    EXPECT_EQ(vendorRows(), 2);
    EXPECT_EQ(vendor->fEditType, QStringLiteral("u"));
    EXPECT_EQ(vendor->Id()->text(), goneId);

    prompt().queueAnswer(Prompt::Button::Action);
    vendor->btnDelete()->Press();
    prompt().takeQuestions();
    EXPECT_EQ(vendorRows(), 1);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT Name1 FROM Vendor")), QStringLiteral("Keep"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Keep"));
    // The panel stands empty for a new payee under the chosen form.
    EXPECT_EQ(vendor->fEditType, QStringLiteral("i"));
    EXPECT_TRUE(vendor->Id()->text().isEmpty());
    EXPECT_TRUE(vendor->Name1()->text().isEmpty());
    EXPECT_FALSE(vendor->btnAdd()->isEnabled());
    // The emptied panel is arranged again for the chosen 1099-DIV.
    EXPECT_EQ(vendor->lblBox("1")->text(), QStringLiteral("Total Ordinary Dividends"));

    // Confirmed on an unsaved payee: rowid 0 addresses nothing.
    vendor->Name1()->setText(QStringLiteral("Typed only"));
    prompt().queueAnswer(Prompt::Button::Action);
    vendor->btnDelete()->Press();
    prompt().takeQuestions();
    EXPECT_EQ(vendorRows(), 1);
    EXPECT_TRUE(vendor->Name1()->text().isEmpty());
}

TEST_F(PayeePanelTest, AmountBoxesTakeTwoDecimalsAndGroupOnLeaving)
{
    // Text is filtered as typed and formatted on editingFinished. Letters are dropped (12ab3 gives
    // 123.00), and only the first point counts (1.2.3 gives 1.23). A third decimal is cut, not
    // rounded (1234.567 gives 1,234.56). Leading zeros go, commas are regrouped, and
    // 12345678901234.5 keeps ten integer digits.
    struct
    {
        const char* typed;
        const char* shown;
    } const cases[] = {
        {"1234.5", "1,234.50"},
        {"1234.567", "1,234.56"},
        {"12ab3", "123.00"},
        {"1.2.3", "1.23"},
        {".5", "0.50"},
        {"0012", "12.00"},
        {"1,2,3,4", "1,234.00"},
        {"12345678901234.5", "1,234,567,890.50"},
    };
    for (const auto& c : cases) {
        TextField* box = vendor->Box1();
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // editingFinished is emitted by hand to run the formatting that leaving the field would
        // trigger.
        emit box->editingFinished();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // A State of three letters and an eleventh TIN digit are refused.
    QTest::keyClicks(vendor->State(), QStringLiteral("OHX"));
    EXPECT_EQ(vendor->State()->text(), QStringLiteral("OH"));
    QTest::keyClicks(vendor->TIN(), QStringLiteral("1234567890"));
    EXPECT_EQ(vendor->TIN()->text(), QStringLiteral("123456789"));
}

TEST(AmountFieldDisplay, GroupsPlainAmountsAndLeavesOtherTextAlone)
{
    // display groups only plain amounts with at most two decimals. A minus sign, an exponent or a
    // third decimal leaves the text as it is, a lone point shows as empty, and commas already
    // present are regrouped.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {".", ""},
        {"0", "0.00"},
        {"1234567.8", "1,234,567.80"},
        {"-5", "-5"},
        {"1.0e+15", "1.0e+15"},
        {"12.345", "12.345"},
        {"1,234.5", "1,234.50"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(AmountField::display(QString::fromLatin1(text)), QString::fromLatin1(shown)) << text;
    }
}
} // namespace
