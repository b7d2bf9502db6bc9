/*
 * Drives the filing window through frmFileFixture: Browse takes the file answer queued on the test
 * prompt, Build runs the checks, the build and the export, and each test then reads the prompt's
 * messages, the progress lines in taMsg, the written file and the FileOutWrk and FileOut queues.
 * Each test starts from the fixture's saved company, its one employee and a filled W-2 panel, and
 * can switch to the 1099 family with reopen. The tests cover titles and default names, the
 * required-field checks on screen and in saved rows, and waiting out another program's write lock.
 * They also cover failures that must leave the earlier file and queues as they were, closing the
 * window, and key presses.
 */
#include "filing/window/frmFile.h"

#include "FilingFileChecker.h"
#include "app/VellumcordLite.h"
#include "filing/window/frmFileChecks.h"
#include "frmFileFixture.h"
#include "panels/TextField.h"
#include "panels/pnlParam1099.h"
#include "panels/pnlParamW2.h"
#include "support/LockHolder.h"
#include "ui/PopupMenu.h"
#include "ui/PushButton.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace
{
// The text that any missing W-2 field on screen produces; true selects the W-2 family, as false
// selects 1099 further down.
const QString w2Message = frmFileChecks::requiredMessage(true);
} // namespace

class frmFileTest : public frmFileFixture
{
};

TEST_F(frmFileTest, TitleAndDefaultNameFollowTheFormFamily)
{
    struct Case
    {
        const char* type;
        const char* title;
        const char* name;
    };
    // Any type other than W2 gets the 1099 title and default name, as the "X" case shows.
    const Case cases[]
        = {{"W2", "File W2", "W2REPORT.txt"}, {"1099", "File 1099", "IRSTax.txt"}, {"X", "File 1099", "IRSTax.txt"}};
    for (const Case& c : cases) {
        reopen(QLatin1String(c.type));
        EXPECT_EQ(window->windowTitle(), c.title);
        browse(tempPath(c.name));
        // lastDefaultName is the name the window offered in the file prompt, so both the offered
        // name and the shown path are checked.
        EXPECT_EQ(prompt().lastDefaultName, c.name);
        EXPECT_EQ(window->txtFileName->text(), QDir::toNativeSeparators(tempPath(c.name)));
    }
}

TEST_F(frmFileTest, CancelledBrowseKeepsTheEarlierChoice)
{
    const QString path = tempPath("W2REPORT.txt");
    browse(path);
    // A nullopt answer stands for the user cancelling the file prompt.
    prompt().queueFile(std::nullopt);
    window->btnFind->Press();
    // outFile holds the chosen path in its given form, while the field shows it with native
    // separators.
    EXPECT_EQ(window->outFile, path);
    EXPECT_EQ(window->txtFileName->text(), QDir::toNativeSeparators(path));
}

// Only the file chosen with Browse is written; text typed into the path field is never read.
TEST_F(frmFileTest, BuildWritesTheChosenFileAndAppendsItsLines)
{
    const QString path = tempPath("W2REPORT.txt");
    browse(path);
    // Typing into the path field after Browse must not change where the file goes.
    QTest::keyClicks(window->txtFileName, QStringLiteral("typed.txt"));
    QTest::mouseClick(window->btnBuild, Qt::LeftButton);
    EXPECT_EQ(prompt().takeMessages(), QStringList());
    EXPECT_EQ(progressLines(), buildLines);
    EXPECT_EQ(FilingFileChecker::text(FilingFileChecker::checkW2File(path)), "");
    EXPECT_FALSE(QFile::exists(tempPath("typed.txt")));

    // A second build in the same opening: its lines follow the first's and it replaces the file.
    QFile(path).resize(10);
    // The file was cut to 10 bytes just before, so a full 7-record file afterwards shows that the
    // build rewrote it rather than appending or skipping.
    window->btnBuild->Press();
    EXPECT_EQ(progressLines(), buildLines + buildLines);
    // Seven records, one for each of the RA to RF progress lines.
    EXPECT_EQ(FilingFileChecker::records(FilingFileChecker::readFile(path)).size(), 7);
}

// Another program writes to the company file for a moment (a backup tool, a database browser): the build waits for
// it and writes the file.
TEST_F(frmFileTest, BuildWaitsOutAnotherProgramsShortWrite)
{
    const QString path = tempPath("W2REPORT.txt");
    browse(path);
    {
        // Another connection takes a write lock on the company file and creates a table, so the
        // database stays locked until that connection commits.
        LockHolder otherProgram(App().gDB->DatabaseFile, LockHolder::Kind::Writing);
        otherProgram.execute("CREATE TABLE OtherTool (x)");
        // The commit comes 300 ms later, while Build is already waiting; the holder is destroyed
        // at the closing brace, after Build returns.
        otherProgram.commitAfter(std::chrono::milliseconds(300));
        window->btnBuild->Press();
    }
    EXPECT_EQ(prompt().takeMessages(), QStringList());
    EXPECT_EQ(progressLines(), buildLines);
    EXPECT_EQ(FilingFileChecker::text(FilingFileChecker::checkW2File(path)), "");
}

TEST_F(frmFileTest, MissingRequiredFieldOnScreenStopsBeforeAnythingIsTouched)
{
    browse(tempPath("W2REPORT.txt"));
    // The queue as it stands before any case runs; a stopping case must leave it exactly like
    // this.
    const QStringList work = queue();
    struct Case
    {
        const char* what;
        std::function<void(pnlParamW2&)> change;
        bool stops;
    };
    const Case cases[] = {
        {"no kind of employer", [](pnlParamW2& p) { p.KindEmployer()->setSelectedRowIndex(-1); }, true},
        {"no employment code", [](pnlParamW2& p) { p.EmploymentCode()->setSelectedRowIndex(-1); }, true},
        {"empty tax year", [](pnlParamW2& p) { p.TaxYear()->clear(); }, true},
        {"empty submitter e-mail", [](pnlParamW2& p) { p.SubContactEmail()->clear(); }, true},
        {"blanks count as filled", [](pnlParamW2& p) { p.EmpContactPhone()->setText(QStringLiteral("  ")); }, false},
        {"employer e-mail is optional", [](pnlParamW2& p) { p.EmpContactEmail()->clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own panel with every required choice and field filled, then changes
        // one thing, so only that change decides the outcome.
        pnlParamW2 screen;
        screen.EmploymentCode()->AddRows({"Regular"});
        screen.TaxJurisdictionCode()->AddRows({"Guam"});
        screen.KindEmployer()->AddRows({"None Apply"});
        for (PopupMenu* popup : {screen.EmploymentCode(), screen.TaxJurisdictionCode(), screen.KindEmployer()}) {
            popup->setSelectedRowIndex(0);
        }
        for (TextField* field : {screen.SubContactName(),
                                 screen.SubContactPhone(),
                                 screen.SubContactEmail(),
                                 screen.EmpContactName(),
                                 screen.EmpContactPhone(),
                                 screen.TaxYear()}) {
            field->setText(QStringLiteral("y"));
        }
        c.change(screen);
        // Points the window at this case's panel; the check reads what is on this panel, not what
        // is saved.
        window->setParameterPanels(&screen, nullptr);
        // Clears the earlier cases' lines so only this press's progress is compared.
        window->taMsg->clear();
        window->btnBuild->Press();
        if (c.stops) {
            EXPECT_EQ(prompt().takeMessages(), QStringList({w2Message}));
            EXPECT_EQ(progressLines(), QStringList());
            // The check runs before the build, so nothing reaches the work queue.
            EXPECT_EQ(queue(), work);
        } else {
            EXPECT_EQ(prompt().takeMessages(), QStringList());
            EXPECT_EQ(progressLines(), buildLines);
        }
    }
    // Points the window back at the fixture's panel, since each case's panel is destroyed when its
    // iteration ends.
    window->setParameterPanels(panel.get(), nullptr);
}

// Values typed on the panel but never saved would leave the builder with an empty field.
TEST_F(frmFileTest, RequiredFieldFilledOnScreenButNotSavedStopsTheBuild)
{
    const QString path = tempPath("W2REPORT.txt");
    browse(path);
    // The panel on screen is still filled, so only the saved Params row is lacking these two
    // values.
    db->ExecuteSQL(QStringLiteral("UPDATE Params SET TaxYear = '', KindEmployer = NULL"));
    window->btnBuild->Press();
    // The fields are listed in order, KindEmployer before TaxYear.
    EXPECT_EQ(prompt().takeMessages(),
              QStringList({"These required fields are filled in on the screen but not saved: KindEmployer, TaxYear. "
                           "Close this window, press Save on the General tab, and build the W2 file again."}));
    EXPECT_EQ(progressLines(), QStringList());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(frmFileTest, BuildWithoutAChosenFileSaysSo)
{
    // No Browse was done, so outFile is empty and Build stops at once.
    window->btnBuild->Press();
    EXPECT_EQ(prompt().takeMessages(),
              QStringList({"No output file is chosen. Press Browse to choose where the file is written, then Build."}));
    EXPECT_EQ(progressLines(), QStringList());
    EXPECT_EQ(queue(), QStringList());
}

// After any failure the window says the file was not written, the earlier file stays and so do the work tables.
TEST_F(frmFileTest, FailedBuildOrExportWritesNothing)
{
    const QString path = tempPath("W2REPORT.txt");
    // The first build succeeds and records the file and both queues to compare against after each
    // failure.
    const auto [written, work, out] = buildOnce(path);

    // A negative federal tax makes the build check fail and name the employee in its message.
    addEmployee({{"LastName", "Bad"}, {"FedTax", -1}});
    window->taMsg->clear();
    window->btnBuild->Press();
    const QStringList messages = prompt().takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("\"Bad\": FedTax -1.0 is negative"));
    EXPECT_EQ(progressLines(), QStringList({"The file was not written."}));
    // The file from the first build is still on disk, byte for byte.
    EXPECT_EQ(FilingFileChecker::readFile(path), written);

    // The build succeeds but the file cannot be written: the new records are not kept either.
    db->ExecuteSQL(QStringLiteral("DELETE FROM Employee WHERE LastName = 'Bad'"));
    addEmployee({{"LastName", "New"}, {"FedTax", 1}});
    // A path in a folder that does not exist: the build runs, but the export cannot open the file.
    browse(tempPath("missing/W2REPORT.txt"));
    window->taMsg->clear();
    window->btnBuild->Press();
    ASSERT_EQ(prompt().takeMessages().size(), 1);
    // All seven build lines appear first, so the failure happened in the export, after the records
    // were built.
    EXPECT_EQ(progressLines(), buildLines + QStringList({"The file was not written."}));
    // Records built by the failed export are not left in either queue.
    EXPECT_EQ(queue(), work);
    EXPECT_EQ(queue(QStringLiteral("FileOut")), out);
}

// With nothing to file the build is refused: no file, and the earlier one and the records stay as they were.
TEST_F(frmFileTest, BuildWithNothingToFileKeepsTheEarlierFile)
{
    // Saved 1099 parameters and one payee let the 1099 case's first build succeed.
    save1099Parameters();
    const struct
    {
        const char* type;
        const char* file;
        const char* table;
        const char* message;
    } cases[] = {
        {"W2",
         "W2REPORT.txt",
         "Employee",
         "The W2 file cannot be created until these values are corrected:\nThere are no employees to file."},
        {"1099",
         "IRSTax.txt",
         "Vendor",
         "The 1099 file cannot be created until these are corrected:\nThere are no payees to file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        reopen(QLatin1String(c.type));
        // No panel on screen: only the saved parameters are checked.
        window->setParameterPanels(nullptr, nullptr);
        const QString path = tempPath(QLatin1String(c.file));
        const auto [written, work, out] = buildOnce(path);
        // Stops this family's case if its first build failed, since the comparisons below need a
        // good earlier file.
        ASSERT_FALSE(HasFailure());

        // Empties the employee or payee table, leaving nothing to file.
        db->ExecuteSQL(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
        window->taMsg->clear();
        window->btnBuild->Press();
        EXPECT_EQ(prompt().takeMessages(), QStringList({c.message}));
        EXPECT_EQ(progressLines(), QStringList({"The file was not written."}));
        EXPECT_EQ(FilingFileChecker::readFile(path), written);
        EXPECT_EQ(queue(), work);
        EXPECT_EQ(queue(QStringLiteral("FileOut")), out);
    }
}

TEST_F(frmFileTest, ClosingForgetsEverythingOfTheOpening)
{
    browse(tempPath("W2REPORT.txt"));
    window->btnBuild->Press();
    // A guarded pointer to the closed window, which turns null once Qt deletes it.
    QPointer<frmFile> closed = window;
    window->btnClose->Press();
    // The accessor makes a new window at once, while the closed one still waits for its deletion.
    window = frmFile::instance();
    EXPECT_NE(window.data(), closed.data());
    // Runs the deferred deletion queued by closing, so the old window is destroyed now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    // The new window starts with no panel, so the fixture's panel is attached again for TearDown's
    // use.
    window->setParameterPanels(panel.get(), nullptr);
    EXPECT_EQ(window->txtFileName->text(), QString());
    EXPECT_EQ(window->taMsg->toPlainText(), QString());
    // The chosen file is not carried over to the new opening.
    EXPECT_FALSE(window->outFile.has_value());
}

// Neither Return nor Escape presses a button, and Escape does not close the window as it would a dialog.
TEST_F(frmFileTest, ReturnAndEscapePressNothing)
{
    browse(tempPath("W2REPORT.txt"));
    // The window must be shown for key events and isVisible to mean anything.
    window->show();
    QTest::keyClick(window->txtFileName, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window->txtFileName, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    // The same instance is still returned, so the window was neither closed nor replaced.
    EXPECT_EQ(frmFile::instance(), window.data());
    EXPECT_EQ(progressLines(), QStringList());
    window->hide();
}

// The check alone, for the 1099 family: the screen first, then the saved Params1099 row.
TEST_F(frmFileTest, RequiredCheckFor1099ReadsScreenThenSavedRow)
{
    const QString message1099 = frmFileChecks::requiredMessage(false);
    QStringList empty;
    // Stands in for the panel: a control counts as filled unless its name is in empty.
    const frmFileChecks::ScreenFilled screen = [&empty](const QString& control) {
        return !empty.contains(control);
    };
    // No Params1099 row is saved yet, so all seven fields are filled on screen but missing from
    // the database.
    EXPECT_EQ(
        frmFileChecks::checkRequired(false, screen, *db),
        QStringLiteral(
            "These required fields are filled in on the screen but not saved: ReturnType, PayYr, TransTIN, "
            "TransCtrlCd, "
            "ContactName, ContactPhone, ContactEmail. Close this window, press Save on the General tab, and build the "
            "1099 file again."));
    db->ExecuteSQL(QStringLiteral("INSERT INTO Params1099 (PayYr, TransTIN, TransCtrlCd, ContactName, ContactPhone, "
                                  "ContactEmail, ReturnType) VALUES ('2024', '1', '2', '3', '4', '5', 'NE')"));
    EXPECT_EQ(frmFileChecks::checkRequired(false, screen, *db), QString());
    // n_ReturnType is the panel control's name; once it reads as empty on screen, the general 1099
    // message is given instead of the list.
    empty = {QStringLiteral("n_ReturnType")};
    EXPECT_EQ(frmFileChecks::checkRequired(false, screen, *db), message1099);
    // Without a panel on screen, only the saved row counts.
    EXPECT_EQ(frmFileChecks::checkRequired(false, {}, *db), QString());
    db->ExecuteSQL(QStringLiteral("UPDATE Params1099 SET ContactEmail = NULL"));
    EXPECT_EQ(frmFileChecks::checkRequired(false, {}, *db), message1099);
}

// The 1099 family from the window: its own steps, lines and file.
TEST_F(frmFileTest, Builds1099FileFromTheWindow)
{
    reopen(QStringLiteral("1099"));
    pnlParam1099 screen;
    for (TextField* field : {screen.PayYr(),
                             screen.TransTIN(),
                             screen.TransCtrlCd(),
                             screen.ContactName(),
                             screen.ContactPhone(),
                             screen.ContactEmail()}) {
        field->setText(QStringLiteral("y"));
    }
    // The 1099 panel goes in the second slot, the W-2 one being null.
    window->setParameterPanels(nullptr, &screen);
    save1099Parameters();
    const QString path = tempPath("IRSTax.txt");
    browse(path);
    // The real 1099 panel: no return type chosen on screen stops the build.
    window->btnBuild->Press();
    EXPECT_EQ(prompt().takeMessages(), QStringList({frmFileChecks::requiredMessage(false)}));
    EXPECT_EQ(progressLines(), QStringList());

    // App().param1099Loading is set around the selection and cleared right after it.
    App().param1099Loading = true;
    screen.n_ReturnType()->SelectRowWithText(QStringLiteral("1099-NEC"));
    App().param1099Loading = false;
    window->btnBuild->Press();
    EXPECT_EQ(prompt().takeMessages(), QStringList());
    // The 1099 build has its own five steps, T, A, B, C and F, each writing one record.
    EXPECT_EQ(progressLines(),
              QStringList({"Building T record...",
                           "Building A record...",
                           "Building B record...",
                           "Building C record...",
                           "Building F record..."}));
    EXPECT_EQ(FilingFileChecker::text(FilingFileChecker::check1099File(path)), "");
    EXPECT_EQ(FilingFileChecker::records(FilingFileChecker::readFile(path)).size(), 5);
}
