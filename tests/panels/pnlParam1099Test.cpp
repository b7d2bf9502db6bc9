/*
 * Checks the 1099 parameter panel together with the payee panel and payee list that PayeeFixture
 * links to it. Choosing a return type in the popup records its text in App().g1099Type and writes
 * its short code into the hidden ReturnType field. The same choice enables the payee panel and
 * list and rearranges the payee captions. LoadParams1099 restores that state from the stored
 * Params1099 row while param1099Loading is set, so the choice handler does not run again. The
 * FedState check box decides whether payees may carry a combined federal/state code: a user's
 * untick clears the stored codes, and a failed clearing is reported through the prompt.
 */
#include "pnlVendorFixture.h"

#include <QApplication>
#include <QImage>

#include <algorithm>

namespace
{
using Param1099Test = PayeeFixture;

TEST_F(Param1099Test, ChoosingAReturnTypeRecordsItsCodeAndArrangesThePayees)
{
    // Each pair is a popup row and the code it stores in ReturnType; the loop runs the four
    // choices in this order, so 1099-DIV is the last one made.
    const std::pair<const char*, const char*> cases[]
        = {{"1099-NEC", "NE"}, {"1099-MISC", "A"}, {"1099-INT", "6"}, {"1099-DIV", "1"}};
    // Both panels start disabled, so their enabled state afterwards can only come from the choice.
    vendor->setEnabled(false);
    list->setEnabled(false);
    for (const auto& [text, code] : cases) {
        chooseReturnType(QString::fromLatin1(text));
        EXPECT_EQ(App().g1099Type, QString::fromLatin1(text));
        EXPECT_EQ(params->ReturnType()->text(), QString::fromLatin1(code));
        // ReturnTypeText is the reverse lookup from code to popup text, so a table that maps only
        // one way fails here.
        EXPECT_EQ(pnlParam1099::ReturnTypeText(QString::fromLatin1(code)), QString::fromLatin1(text));
        EXPECT_TRUE(vendor->isEnabled());
        EXPECT_TRUE(list->isEnabled());
    }
    // The last choice, 1099-DIV, must have arranged the payee panel, so box 1 shows the dividend
    // caption.
    EXPECT_EQ(vendor->lblBox("1")->text(), QStringLiteral("Total Ordinary Dividends"));

    // Removing the selection chooses nothing.
    params->n_ReturnType()->setSelectedRowIndex(-1);
    // Deselecting with index -1 keeps the previous type and code instead of clearing them.
    EXPECT_EQ(App().g1099Type, QStringLiteral("1099-DIV"));
    EXPECT_EQ(params->ReturnType()->text(), QStringLiteral("1"));
}

TEST_F(Param1099Test, SelectionWhileLoadingChangesNothing)
{
    vendor->setEnabled(false);
    vendor->Box1()->setText(QStringLiteral("12.00"));
    // While param1099Loading is set the selection is ignored: no type, no code and no enabling.
    // SetPanel does not run either, which would otherwise empty Box1 and hide Box2 for 1099-NEC.
    App().param1099Loading = true;
    chooseReturnType(QStringLiteral("1099-NEC"));
    App().param1099Loading = false;
    EXPECT_TRUE(App().g1099Type.isEmpty());
    EXPECT_TRUE(params->ReturnType()->text().isEmpty());
    EXPECT_FALSE(vendor->isEnabled());
    EXPECT_EQ(vendor->Box1()->text(), QStringLiteral("12.00"));
    EXPECT_FALSE(vendor->Box2()->isHidden());
}

TEST_F(Param1099Test, NoSelectionAtStartRunsNothing)
{
    // The fixture starts with no row selected, so firing the handler by hand here sees index -1
    // and must record nothing.
    EXPECT_EQ(params->n_ReturnType()->SelectedRowIndex(), -1);
    params->n_ReturnType_SelectionChanged();
    EXPECT_TRUE(App().g1099Type.isEmpty());
    EXPECT_TRUE(params->ReturnType()->text().isEmpty());
}

// The stored code restores the popup, the state and the payee arrangement, without running the choice handler.
TEST_F(Param1099Test, LoadRestoresTheStoredReturnType)
{
    // Each case stores one code and names the popup row it should select and the box 1 caption
    // that follows. Code Z matches no row, so the popup shows nothing, but the code is still
    // recorded and the payee panel gets neutral captions.
    const struct
    {
        const char* code;
        const char* row;
        const char* box1Caption;
    } cases[] = {
        {"NE", "1099-NEC", "Nonemployee Compensation"},
        {"6", "1099-INT", "Interest income"},
        {"Z", "", "Box 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Params1099 is emptied first so LoadParams1099 reads only the row inserted for this case.
        db().ExecuteSQL(QStringLiteral("DELETE FROM Params1099"));
        db().ExecuteSQL(QStringLiteral("INSERT INTO Params1099 (PayYr, ReturnType) VALUES ('2024', ?)"), {c.code});
        // The popup and the payee panel are reset, so any selection or enabling seen afterwards
        // comes from the load itself.
        params->n_ReturnType()->setSelectedRowIndex(-1);
        vendor->setEnabled(false);
        // TIN holds a marker: the restore arranges the payee panel but must not empty identity
        // fields.
        vendor->TIN()->setText(QStringLiteral("kept"));
        EXPECT_TRUE(params->LoadParams1099());
        EXPECT_FALSE(App().param1099Loading);
        // On a load, g1099Type takes the stored code itself (NE, 6, Z), not the popup text that a
        // user's choice records.
        EXPECT_EQ(App().g1099Type, QString::fromLatin1(c.code));
        EXPECT_EQ(params->n_ReturnType()->SelectedRowText(), QString::fromLatin1(c.row));
        EXPECT_EQ(params->ReturnType()->text(), QString::fromLatin1(c.code));
        EXPECT_EQ(params->PayYr()->text(), QStringLiteral("2024"));
        EXPECT_TRUE(vendor->isEnabled());
        EXPECT_TRUE(list->isEnabled());
        EXPECT_EQ(vendor->lblBox("1")->text(), QString::fromLatin1(c.box1Caption));
        EXPECT_EQ(vendor->TIN()->text(), QStringLiteral("kept"));
    }
}

TEST_F(Param1099Test, CheckBoxesStoreTheirLettersAndLoadFromAnyText)
{
    // All six indicator boxes are ticked before the insert. The expected string shows the letter
    // each one stores: P for PriorYr, 1 for the s_ boxes and T for TestInd.
    for (QCheckBox* box : {params->p_PriorYr(),
                           params->s_FedState(),
                           params->s_LastFilingInd(),
                           params->s_ForeignInd(),
                           params->s_TransAgentInd(),
                           params->t_TestInd()}) {
        box->setChecked(true);
    }
    // The comma in the contact name is dropped on save, so the stored value is "Doe Jane".
    params->ContactName()->setText(QStringLiteral("Doe, Jane"));
    chooseReturnType(QStringLiteral("1099-INT"));
    // saveDTC in mode i inserts a row built from the panel's controls and returns the new rowid,
    // which is empty on failure; mode u with that rowid updates the same row.
    const QString rowid = utlData::saveDTC(&db(), params, QStringLiteral("Params1099"), QStringLiteral("i"), {});
    ASSERT_FALSE(rowid.isEmpty());
    // The columns are joined with '|' so one comparison checks all eight values and their order.
    const QString stored = scalar(db(),
                                  QStringLiteral("SELECT PriorYr || '|' || FedState || '|' || LastFilingInd || '|' || "
                                                 "ForeignInd || '|' || TransAgentInd || '|' || TestInd || '|' || "
                                                 "ReturnType || '|' || ContactName FROM Params1099 WHERE rowid = ?"),
                                  {rowid});
    EXPECT_EQ(stored, QStringLiteral("P|1|1|1|1|T|6|Doe Jane"));

    // An unticked box stores empty text, so the three joined columns give two bare separators.
    for (QCheckBox* box : {params->p_PriorYr(), params->s_LastFilingInd(), params->t_TestInd()}) {
        box->setChecked(false);
    }
    utlData::saveDTC(&db(), params, QStringLiteral("Params1099"), QStringLiteral("u"), rowid);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT PriorYr || '|' || LastFilingInd || '|' || TestInd FROM Params1099")),
              QStringLiteral("||"));

    // Any non-empty text ticks, "0" included.
    db().ExecuteSQL(QStringLiteral("UPDATE Params1099 SET TestInd = '0', PriorYr = ''"));
    EXPECT_TRUE(params->LoadParams1099());
    EXPECT_TRUE(params->t_TestInd()->isChecked());
    EXPECT_FALSE(params->p_PriorYr()->isChecked());
}

// ReturnType and Id only carry values for saving and loading, so they stay hidden and never enter
// the tab chain.
TEST_F(Param1099Test, HiddenFieldsNeverTakeTheFocus)
{
    for (TextField* carrier : {params->ReturnType(), params->Id()}) {
        EXPECT_TRUE(carrier->isHidden());
        EXPECT_EQ(carrier->focusPolicy(), Qt::NoFocus);
    }
    // The count of 22 pins the panel's control list, so a control that is added or dropped shows
    // up here.
    EXPECT_EQ(params->ControlCount(), 22);
}

// Without a main window and without linked peers the panels still work on their own: nothing to enable, arrange or
// refill, and no crash.
TEST_F(Param1099Test, StandalonePanelsNeedNoMainWindow)
{
    // Neither panel has peers, so choosing a type only records it, and the two FedState clicks
    // tick and untick with no payee panel to reach.
    pnlParam1099 lone;
    pnlVendor loneVendor;
    ASSERT_TRUE(lone.n_ReturnType()->SelectRowWithText(QStringLiteral("1099-MISC")));
    EXPECT_EQ(App().g1099Type, QStringLiteral("1099-MISC"));
    EXPECT_EQ(lone.ReturnType()->text(), QStringLiteral("A"));
    lone.s_FedState()->click();
    lone.s_FedState()->click();

    // Add and Save on the lone payee panel insert one row while no type has arranged it, so box 1
    // keeps its neutral caption and no message appears.
    loneVendor.btnAdd()->Press();
    EXPECT_EQ(loneVendor.lblBox("1")->text(), QStringLiteral("Box 1"));
    loneVendor.Name1()->setText(QStringLiteral("Alone"));
    loneVendor.btnSave()->Press();
    EXPECT_EQ(vendorRows(), 1);
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

// Two payees carry state codes and the stored parameters have FedState ticked, so LoadParams1099
// starts each test with the box ticked and the popup usable.
class FedStateTest : public PayeeFixture
{
protected:
    void SetUp() override
    {
        PayeeFixture::SetUp();
        db().ExecuteSQL(
            QStringLiteral("INSERT INTO Vendor (Name1, CombineFedStateCd) VALUES ('A', '39'), ('B', '06')"));
        db().ExecuteSQL(QStringLiteral("INSERT INTO Params1099 (FedState) VALUES ('1')"));
    }

    // COUNT over a column skips NULLs, so this counts only the payees that still hold a code.
    int codesLeft()
    {
        return scalar(db(), QStringLiteral("SELECT COUNT(CombineFedStateCd) FROM Vendor")).toInt();
    }

    // Looks only at the widgets between each control and the payee panel, ignoring whether the
    // panel itself is enabled.
    bool popupUsable()
    {
        // Their own state: the whole payee panel is disabled while no return type is stored.
        return vendor->i_FedStCd()->isEnabledTo(vendor) && vendor->lblFedState()->isEnabledTo(vendor);
    }
};

TEST_F(FedStateTest, UserUntickingClearsEveryCodeAndDisablesThePopup)
{
    ASSERT_TRUE(params->LoadParams1099());
    ASSERT_TRUE(params->s_FedState()->isChecked());
    EXPECT_TRUE(popupUsable());
    // A code is put on screen before the untick, to show that the clearing touches stored rows
    // only.
    vendor->CombineFedStateCd()->setText(QStringLiteral("39"));

    // A user's click unticks the box: every Vendor row's CombineFedStateCd becomes NULL and the
    // state popup and its caption are disabled.
    params->s_FedState()->click();
    EXPECT_EQ(codesLeft(), 0);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Vendor WHERE CombineFedStateCd IS NULL")), "2");
    EXPECT_FALSE(popupUsable());
    // The payee on screen keeps its code; saving it stores the code again.
    EXPECT_EQ(vendor->CombineFedStateCd()->text(), QStringLiteral("39"));

    // Ticking again re-enables the popup but brings back no code.
    params->s_FedState()->click();
    EXPECT_TRUE(popupUsable());
    EXPECT_EQ(codesLeft(), 0);
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

// The program's own clearing of the codes is no other program's change: the payee shown is saved with its code, or
// deleted, as the user asks.
TEST_F(FedStateTest, ThePayeeShownIsSavedOrDeletedAfterUnticking)
{
    // Runs once with Save and once with Delete. Each pass restores payee A's code and the FedState
    // flag, so both passes start from the same state.
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "delete");
        db().ExecuteSQL(QStringLiteral("UPDATE Vendor SET CombineFedStateCd = '39' WHERE Name1 = 'A'"));
        ASSERT_TRUE(params->LoadParams1099());
        // Payee A, rowid 1, is put on screen with code 39 before the untick clears the stored
        // codes.
        ASSERT_EQ(vendor->LoadPayee(1), utlData::LoadOutcome::Loaded);
        vendor->Name2()->setText(QStringLiteral("Typed"));
        params->s_FedState()->click();
        ASSERT_EQ(codesLeft(), 0);
        if (save) {
            vendor->btnSave()->Press();
        } else {
            // The Action answer is queued before Delete so the confirmation question is answered
            // yes; takeQuestions then discards the question.
            prompt().queueAnswer(Prompt::Button::Action);
            vendor->btnDelete()->Press();
            prompt().takeQuestions();
        }
        EXPECT_TRUE(prompt().takeMessages().isEmpty());
        // A separate connection reads the file, so the check sees what is stored there.
        SQLiteDatabase file(db().DatabaseFile);
        file.Connect();
        EXPECT_EQ(scalar(file,
                         QStringLiteral("SELECT group_concat(Name1 || '/' || ifnull(Name2, '') || '/' || "
                                        "ifnull(CombineFedStateCd, 'none')) FROM Vendor")),
                  save ? QStringLiteral("A/Typed/39,B//none") : QStringLiteral("B//none"));
        // FedState is set back to ticked so the next pass's LoadParams1099 ticks the box again.
        db().ExecuteSQL(QStringLiteral("UPDATE Params1099 SET FedState = '1'"));
    }
}

// Loads, clears, New Company and database switches untick the box from code: the codes of the file stay.
TEST_F(FedStateTest, UntickingFromCodeNeverClearsCodes)
{
    ASSERT_TRUE(params->LoadParams1099());
    // Loading with FedState empty unticks the box from code: the popup is disabled, but both
    // stored codes stay.
    db().ExecuteSQL(QStringLiteral("UPDATE Params1099 SET FedState = ''"));
    ASSERT_TRUE(params->LoadParams1099());
    EXPECT_FALSE(params->s_FedState()->isChecked());
    EXPECT_FALSE(popupUsable());
    EXPECT_EQ(codesLeft(), 2);

    // setChecked from code re-enables the popup; clearDTC then unticks it, again without clearing
    // a code.
    params->s_FedState()->setChecked(true);
    EXPECT_TRUE(popupUsable());
    utlData::clearDTC(params);
    EXPECT_FALSE(params->s_FedState()->isChecked());
    EXPECT_FALSE(popupUsable());
    EXPECT_EQ(codesLeft(), 2);
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

// The grey level of the darkest pixel a widget draws: 0 where it draws black text.
int darkest(QWidget* widget)
{
    // Scans every pixel of the rendered widget for the lowest qGray value. A label drawing black
    // text gives 0; a widget drawing nothing darker than white gives 255.
    const QImage image = widget->grab().toImage();
    int least = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            least = std::min(least, qGray(image.pixel(x, y)));
        }
    }
    return least;
}

// The caption's fixed black is for the usable state; unticked, it is drawn as the style draws disabled text.
TEST_F(FedStateTest, UntickedCaptionLooksDisabled)
{
    ASSERT_TRUE(params->LoadParams1099());
    // Choosing a return type enables the payee panel, so the caption is first drawn in its enabled
    // state.
    chooseReturnType(QStringLiteral("1099-MISC"));
    QLabel* caption = vendor->lblFedState();
    ASSERT_TRUE(caption->isEnabled());
    EXPECT_EQ(darkest(caption), 0);

    params->s_FedState()->click();
    ASSERT_FALSE(caption->isEnabled());
    // Unticked, the caption's foreground role must use the application's disabled window-text
    // colour. A darkest pixel above 100 shows the fixed black is no longer drawn.
    const QColor disabled = QApplication::palette(caption).color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_EQ(caption->palette().color(QPalette::Disabled, caption->foregroundRole()), disabled);
    EXPECT_GT(darkest(caption), 100);

    params->s_FedState()->click();
    EXPECT_EQ(darkest(caption), 0);
}

TEST_F(FedStateTest, FailedClearingIsReported)
{
    ASSERT_TRUE(params->LoadParams1099());
    // With Vendor dropped the clearing fails: exactly one DBError message appears, and the popup
    // is still disabled.
    db().ExecuteSQL(QStringLiteral("DROP TABLE Vendor"));
    params->s_FedState()->click();
    const QStringList messages = prompt().takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("DBError: "))) << messages[0].toStdString();
    EXPECT_FALSE(popupUsable());

    // With no connection the first click ticks and reports nothing; the second click unticks, so
    // exactly one not-connected message arrives.
    App().gDB.reset();
    params->s_FedState()->click();
    params->s_FedState()->click();
    EXPECT_EQ(prompt().takeMessages(), QStringList {QStringLiteral("You are not connected to the database!")});
}
} // namespace
