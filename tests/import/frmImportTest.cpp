/*
 * Drives the import window through its buttons against a fresh application database. It checks the
 * title and starting state for each form family, how Find reads a delimited file and proposes a
 * destination field for each source column, and how Import writes rows into Employee or Vendor and
 * then closes. The fixture holds the single window in a QPointer, so a deleted window reads as
 * null. open deletes any earlier window before setting App().gType and asking frmImport::instance
 * for a new one. Every dialog answer must be queued on the test prompt before the button that asks
 * for it is pressed, and shown messages are collected with takeMessages.
 */
#include "import/frmImport.h"

#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "data/utlData.h"
#include "panels/TextField.h"
#include "panels/pnlEmployee.h"
#include "platform/Csv.h"
#include "platform/DataView.h"
#include "support/VoviTest.h"
#include "ui/PushButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

namespace
{

class frmImportTest : public VoviTest
{
protected:
    void SetUp() override
    {
        VoviTest::SetUp();
        // The tables must exist before any window opens, because the window reads its destination
        // field list from this database when it is built.
        m_db = &openAppDatabase();
        ASSERT_TRUE(utlData::createTables(m_db));
    }

    void TearDown() override
    {
        // Deleting a null pointer does nothing, so this holds whether or not a test already closed
        // the window.
        delete m_window.data();
        VoviTest::TearDown();
    }

    frmImport* open(const QString& gType)
    {
        // instance() hands back the existing window while one is alive, so the old one is deleted
        // first to get a window built for the new gType.
        delete m_window.data();
        App().gType = gType;
        m_window = frmImport::instance();
        return m_window;
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void find(const QString& path)
    {
        // The file answer is queued first because pressing Find asks the prompt for a path
        // straight away.
        prompt().queueFile(path);
        m_window->btnFind->Press();
    }

    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < m_window->dvMatch->RowCount(); ++r) {
            texts << m_window->dvMatch->CellTextAt(r, c);
        }
        return texts;
    }

    bool closed()
    {
        // An object removed with deleteLater is only deleted once DeferredDelete events are
        // delivered, so they are flushed here before the QPointer is asked whether the window is
        // gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_window.isNull();
    }

    QString employees()
    {
        // Gives one text for the whole table in rowid order, each row as First:Last:SSN with "-"
        // for a NULL, joined by "|"; rows Ann/Lee/1 and Ben/NULL/NULL give "Ann:Lee:1|Ben:-:-".
        auto rows = m_db->SelectSQL(QStringLiteral("SELECT group_concat(FirstName || ':' || ifnull(LastName, '-') || "
                                                   "':' || ifnull(SSN, '-'), '|') FROM (SELECT * FROM Employee ORDER "
                                                   "BY rowid)"));
        return rows->TextAt(0);
    }

    SQLiteDatabase* m_db = nullptr;
    QPointer<frmImport> m_window;
};

TEST_F(frmImportTest, NewWindowTitleAndDesignState)
{
    const struct
    {
        const char* gType;
        const char* title;
    } cases[] = {{"W2", "Import W2"}, {"1099", "Import 1099"}, {"", "Import 1099"}, {"w2", "Import 1099"}};
    for (const auto& c : cases) {
        frmImport* w = open(QString::fromUtf8(c.gType));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title)) << c.gType;
    }

    frmImport* w = open(QStringLiteral("W2"));
    EXPECT_EQ(frmImport::instance(), w);
    EXPECT_TRUE(w->txtFile->text().isEmpty());
    EXPECT_TRUE(w->txtFile->isReadOnly());
    EXPECT_EQ(w->txtSeperator->text(), QStringLiteral(","));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Seperator"));
    EXPECT_TRUE(w->chkHeader->isChecked());
    EXPECT_EQ(w->chkHeader->text(), QStringLiteral("Has Header Row"));
    EXPECT_FALSE(w->chkRemove->isChecked());
    EXPECT_EQ(w->chkRemove->text(), QStringLiteral("Remove Existing Records"));
    EXPECT_EQ(w->lblMsg->text(), QStringLiteral("Select the file to load"));
    EXPECT_EQ(w->dvMatch->RowCount(), 0);
    EXPECT_EQ(w->dvMatch->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Source"));
    EXPECT_EQ(w->dvMatch->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Destination"));
    EXPECT_EQ(w->dvMatch->ColumnTypeAt(1), DataView::CellTypes::DropDown);
    ASSERT_TRUE(w->dvMatch->ColumnOptionListAt(1));
    // The W2 destination list has 61 choices; the 1099 list checked later has 38, so the list
    // follows the form family.
    EXPECT_EQ(w->dvMatch->ColumnOptionListAt(1)->Options().size(), 61);
    EXPECT_EQ(w->csv(), nullptr);

    // Every column has the default width; none stretches over the rest of the grid.
    w->show();
    // Both widths stay at 100, so neither column is set to stretch.
    EXPECT_EQ(w->dvMatch->columnWidth(0), 100);
    EXPECT_EQ(w->dvMatch->columnWidth(1), 100);

    // Escape and Enter leave the window open.
    QTest::keyClick(w, Qt::Key_Escape);
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_FALSE(closed());
}

TEST_F(frmImportTest, CloseEndsTheWindowAndTheNextOpeningStartsFreshForItsFormFamily)
{
    open(QStringLiteral("W2"));
    find(writeFile(QStringLiteral("e.csv"), "FirstName\nAnn\n"));
    // Some state is changed before closing so the next window can be seen to start fresh rather
    // than reuse it.
    m_window->chkRemove->setChecked(true);
    m_window->btnClose->Press();
    ASSERT_TRUE(closed());

    App().gType = QStringLiteral("1099");
    m_window = frmImport::instance();
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Import 1099"));
    EXPECT_EQ(m_window->dvMatch->RowCount(), 0);
    EXPECT_TRUE(m_window->txtFile->text().isEmpty());
    EXPECT_FALSE(m_window->chkRemove->isChecked());
    EXPECT_EQ(m_window->lblMsg->text(), QStringLiteral("Select the file to load"));
    EXPECT_EQ(m_window->csv(), nullptr);
    ASSERT_TRUE(m_window->dvMatch->ColumnOptionListAt(1));
    const QStringList choices = m_window->dvMatch->ColumnOptionListAt(1)->Options();
    EXPECT_EQ(choices.size(), 38);
    // value() returns an empty string past the end, so a short list fails this check instead of
    // crashing.
    EXPECT_EQ(choices.value(1), QStringLiteral("AccountNo"));
}

TEST_F(frmImportTest, FindLoadsMatchesAndCountsThenKeepsStateOnFailureOrCancel)
{
    open(QStringLiteral("W2"));
    const QString first
        = writeFile(QStringLiteral("first.csv"),
                    "FirstName,Last Name,ForeignState,ssn,Premium\r\nAnn,Lee,ON,1,x\r\nBen,Ng,,2,y\r\n");
    find(first);
    EXPECT_EQ(m_window->txtFile->text(), QDir::toNativeSeparators(first));
    EXPECT_EQ(column(0), (QStringList {"FirstName", "Last Name", "ForeignState", "ssn", "Premium"}));
    // The proposed destinations: an exact name matches, "Last Name" with a space finds nothing,
    // "ForeignState" goes to State, lower-case "ssn" goes to SSN and "Premium" goes to MI.
    EXPECT_EQ(column(1), (QStringList {"FirstName", "", "State", "SSN", "MI"}));
    EXPECT_EQ(m_window->lblMsg->text(), QStringLiteral("2 rows found"));

    const QString broken = writeFile(QStringLiteral("broken.csv"), "A,B\n\"open,1\n");
    find(broken);
    const QStringList messages = prompt().takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("File Load Issue: "))) << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("line 2")));
    EXPECT_EQ(m_window->txtFile->text(), QDir::toNativeSeparators(broken));
    EXPECT_EQ(column(0).size(), 5);
    EXPECT_EQ(m_window->lblMsg->text(), QStringLiteral("2 rows found"));
    EXPECT_EQ(m_window->csv()->NumRows(), 2);

    // A cancelled file dialog changes nothing, not even the path box.
    prompt().queueFile(std::nullopt);
    m_window->btnFind->Press();
    EXPECT_EQ(m_window->txtFile->text(), QDir::toNativeSeparators(broken));
    EXPECT_EQ(column(0).size(), 5);

    // Without a header the first line is data; ";" and the "\t" spelling of a tab are separators.
    m_window->chkHeader->setChecked(false);
    // The separator box holds a backslash and a t as two characters, which the window reads as a
    // tab.
    m_window->txtSeperator->setText(QStringLiteral("\\t"));
    find(writeFile(QStringLiteral("tabs.tsv"), "Ann\tLee\nBen\tNg\n"));
    // With no header row the columns are named "Column N" and none gets a destination.
    EXPECT_EQ(column(0), (QStringList {"Column 1", "Column 2"}));
    EXPECT_EQ(column(1), (QStringList {"", ""}));
    EXPECT_EQ(m_window->lblMsg->text(), QStringLiteral("2 rows found"));
}

TEST_F(frmImportTest, FieldListErrorLeavesThePlainColumnAndFindUnmatched)
{
    // With the connection closed the field list query fails, so the window shows one message and
    // leaves the destination column as plain text.
    m_db->Close();
    open(QStringLiteral("W2"));
    const QStringList messages = prompt().takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Field List Error: "))) << messages.first().toStdString();
    EXPECT_EQ(m_window->dvMatch->ColumnTypeAt(1), DataView::CellTypes::Default);
    EXPECT_FALSE(m_window->dvMatch->ColumnOptionListAt(1));

    find(writeFile(QStringLiteral("e.csv"), "FirstName\nAnn\n"));
    // Find still fills the grid and the count, with every destination left empty.
    EXPECT_EQ(column(1), (QStringList {""}));
    EXPECT_EQ(m_window->lblMsg->text(), QStringLiteral("1 rows found"));
}

// A column name of a megabyte is shown cut, so that no paint of the grid nor a message lays out all of it; the file
// keeps the whole name and its column still imports where the user sends it.
TEST_F(frmImportTest, HugeColumnNamesAreShownCutAndStillImport)
{
    // One name of a million letters and one of 300 emoji; each emoji is a surrogate pair, so the
    // second name is 600 UTF-16 units long.
    const QString letters = QString(1000000, QLatin1Char('x')) + QStringLiteral("FirstName");
    QString faces;
    for (int i = 0; i < 300; ++i) {
        faces += QStringLiteral("\U0001F600");
    }
    open(QStringLiteral("W2"));
    find(writeFile(QStringLiteral("e.csv"), (letters + ',' + faces + ",SSN\nAnn,Lee,1\n").toUtf8()));
    ASSERT_EQ(m_window->csv()->GetColumnName(0), letters);
    EXPECT_EQ(m_window->csv()->GetColumnName(1), faces);

    const QStringList shown = column(0);
    ASSERT_EQ(shown.size(), 3);
    for (const QString& name : shown.mid(0, 2)) {
        // Each shown name is at most 256 units, ends in an ellipsis and never splits a surrogate
        // pair.
        EXPECT_LE(name.size(), 256);
        EXPECT_TRUE(name.endsWith(QChar(0x2026)));
        EXPECT_TRUE(QStringView(name).isValidUtf16());
    }
    EXPECT_TRUE(letters.startsWith(shown[0].chopped(1)));
    EXPECT_TRUE(faces.startsWith(shown[1].chopped(1)));
    EXPECT_EQ(shown[2], QStringLiteral("SSN"));

    // Two columns sent to FirstName make Import refuse with a single message. That message names
    // the cut column text and stays under 1000 characters.
    m_window->dvMatch->SetCellTextAt(0, 1, QStringLiteral("FirstName"));
    m_window->dvMatch->SetCellTextAt(1, 1, QStringLiteral("FirstName"));
    m_window->btnImport->Press();
    const QStringList messages = prompt().takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(shown[0])) << messages.first().left(300).toStdString();
    EXPECT_LT(messages.first().size(), 1000);

    // With the second column moved to LastName the import goes through, and the full-length first
    // column still lands in FirstName.
    m_window->dvMatch->SetCellTextAt(1, 1, QStringLiteral("LastName"));
    m_window->btnImport->Press();
    EXPECT_TRUE(closed());
    EXPECT_EQ(employees(), QStringLiteral("Ann:Lee:1"));
}

TEST_F(frmImportTest, ImportInsertsRowsSetsCountAndCloses)
{
    open(QStringLiteral("W2"));
    find(writeFile(QStringLiteral("e.csv"), "FirstName,LastName,SSN\nAnn,O'Brien,1\nBen,Ng,2\nCy,Su,3\n"));
    // Changing the header box after Find changes nothing.
    m_window->chkHeader->setChecked(false);
    m_window->btnImport->Press();
    // The label can still be read because the window's deletion waits until closed() flushes it.
    EXPECT_EQ(m_window->lblMsg->text(), QStringLiteral("3 rows loaded"));
    EXPECT_TRUE(closed());
    EXPECT_EQ(employees(), QStringLiteral("Ann:O'Brien:1|Ben:Ng:2|Cy:Su:3"));
}

TEST_F(frmImportTest, OneColumnFileCountsAndImportsAQuotedEmptyCell)
{
    open(QStringLiteral("W2"));
    // The quoted empty cell counts as a row, but the blank line does not, which gives 3 rows. The
    // empty cell imports as an empty FirstName rather than NULL.
    find(writeFile(QStringLiteral("e.csv"), "FirstName\r\nAnn\r\n\"\"\r\n\r\nBen\r\n"));
    EXPECT_EQ(m_window->lblMsg->text(), QStringLiteral("3 rows found"));
    m_window->btnImport->Press();
    EXPECT_TRUE(closed());
    EXPECT_EQ(employees(), QStringLiteral("Ann:-:-|:-:-|Ben:-:-"));
}

TEST_F(frmImportTest, SortedGridStillPairsEachRowWithItsFileColumn)
{
    open(QStringLiteral("W2"));
    find(writeFile(QStringLiteral("e.csv"), "first,surname,tax id\nAnn,Lee,1\n"));
    // After the descending sort the display order differs from the file order, so destinations are
    // set by displayed row and the import must still pair each row with its own file column.
    m_window->dvMatch->SortByColumn(0, Qt::DescendingOrder);
    ASSERT_EQ(column(0), (QStringList {"tax id", "surname", "first"}));
    m_window->dvMatch->SetCellTextAt(0, 1, QStringLiteral("SSN"));
    m_window->dvMatch->SetCellTextAt(1, 1, QStringLiteral("LastName"));
    m_window->dvMatch->SetCellTextAt(2, 1, QStringLiteral("FirstName"));
    m_window->btnImport->Press();
    EXPECT_EQ(employees(), QStringLiteral("Ann:Lee:1"));
}

TEST_F(frmImportTest, ImportWithoutFileOrRefusedOrFailedLeavesWindowOpen)
{
    // A row already in the table shows whether "Remove Existing Records" acted.
    m_db->ExecuteSQL(QStringLiteral("INSERT INTO Employee (FirstName) VALUES ('Old')"));
    open(QStringLiteral("W2"));
    m_window->chkRemove->setChecked(true);
    // Import with no file loaded shows one message, and the existing row survives even with
    // removal checked.
    m_window->btnImport->Press();
    EXPECT_EQ(prompt().takeMessages().size(), 1);
    EXPECT_EQ(employees(), QStringLiteral("Old:-:-"));

    // ForeignState and State are both proposed for State, so Import refuses with a message naming
    // the clash and the window stays open.
    find(writeFile(QStringLiteral("e.csv"), "ForeignState,State\nON,NY\n"));
    m_window->btnImport->Press();
    QStringList messages = prompt().takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("State")));
    EXPECT_EQ(m_window->lblMsg->text(), QStringLiteral("1 rows found"));
    EXPECT_FALSE(closed());

    // Clearing the first destination removes the clash, and the trigger then makes every insert
    // fail.
    m_window->dvMatch->SetCellTextAt(0, 1, QString());
    m_db->ExecuteSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Employee BEGIN SELECT RAISE(ABORT, "
                                    "'disk says no'); END"));
    m_window->btnImport->Press();
    messages = prompt().takeMessages();
    ASSERT_EQ(messages.size(), 1);
    // The database error text is passed through behind "File Open Error: ", and the label is left
    // at "Loading...".
    EXPECT_EQ(messages.first(), QStringLiteral("File Open Error: disk says no"));
    EXPECT_EQ(m_window->lblMsg->text(), QStringLiteral("Loading..."));
    EXPECT_FALSE(closed());
    // The old row is still there after the failed import, even though removal was checked.
    EXPECT_EQ(employees(), QStringLiteral("Old:-:-"));
}

TEST_F(frmImportTest, PayeeImportGoesToVendor)
{
    open(QStringLiteral("1099"));
    // For 1099, Box1Amount goes to Box1 and PayeeTIN to TIN. The quoted "1,500.00" keeps its comma
    // inside one cell and is stored as the number 1500.0.
    find(writeFile(QStringLiteral("v.csv"), "Name1,Box1Amount,PayeeTIN\nAcme,\"1,500.00\",12-3456789\n"));
    EXPECT_EQ(column(1), (QStringList {"Name1", "Box1", "TIN"}));
    m_window->btnImport->Press();
    EXPECT_TRUE(closed());
    EXPECT_EQ(scalar(*m_db, QStringLiteral("SELECT Name1 || '|' || Box1 || '|' || TIN FROM Vendor")),
              QStringLiteral("Acme|1500.0|12-3456789"));
}

TEST_F(frmImportTest, RemovingImportRefillsTheListAndPutsThePanelIntoNewRecordMode)
{
    // A main window is built so the import has an employee list and panel to refresh.
    frmMain main;
    m_db->ExecuteSQL(QStringLiteral("INSERT INTO Employee (FirstName, LastName) VALUES ('Old', 'Row')"));
    main.pnlEmployee1->Id()->setText(QStringLiteral("1"));
    // The panel is put in update mode on rowid 1, the row the removing import deletes.
    main.pnlEmployee1->fEditType = QStringLiteral("u");

    open(QStringLiteral("W2"));
    find(writeFile(QStringLiteral("e.csv"), "FirstName,LastName\nAnn,Lee\nBen,Ng\n"));
    m_window->chkRemove->setChecked(true);
    m_window->btnImport->Press();
    EXPECT_TRUE(closed());

    QStringList shown;
    for (int i = 0; i < main.lstEmployee->topLevelItemCount(); ++i) {
        shown << main.lstEmployee->topLevelItem(i)->text(1);
    }
    // The list shows each employee as "Last, First " with a trailing space, holding only the two
    // imported rows.
    EXPECT_EQ(shown, (QStringList {"Lee, Ann ", "Ng, Ben "}));
    // rowid 1 now belongs to an imported row: the panel must not keep pointing at it.
    EXPECT_EQ(main.pnlEmployee1->fEditType, QStringLiteral("i"));
    EXPECT_TRUE(main.pnlEmployee1->Id()->text().isEmpty());
}

} // namespace
