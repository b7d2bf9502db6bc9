#pragma once

#include "FilingFileChecker.h"
#include "W2Fixture.h"
#include "app/VellumcordLite.h"
#include "filing/window/frmFile.h"
#include "panels/TextField.h"
#include "panels/pnlParamW2.h"
#include "ui/PopupMenu.h"
#include "ui/PushButton.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <memory>

// The progress lines of one W-2 build.
inline const QStringList buildLines = {"Building RA record...",
                                       "Building RE record...",
                                       "Building RW record...",
                                       "Building RO record...",
                                       "Building RT record...",
                                       "Building RU record...",
                                       "Building RF record..."};

// The filing window on a saved company with one employee, its W-2 parameter panel filled in on screen.
class frmFileFixture : public W2Fixture
{
protected:
    void SetUp() override
    {
        W2Fixture::SetUp();
        saveParameters();
        addEmployee({{"LastName", "Lee"}, {"FedWages", 100.5}, {"AllocTips", 2}});
        App().gType = QStringLiteral("W2");
        panel = std::make_unique<pnlParamW2>();
        panel->EmploymentCode()->AddRows({"Regular", "Regular (all others)"});
        panel->TaxJurisdictionCode()->AddRows({"50 States", "Guam"});
        panel->KindEmployer()->AddRows({"Federal govt", "None Apply"});
        panel->EmploymentCode()->SelectRowWithText("Regular (all others)");
        panel->TaxJurisdictionCode()->SelectRowWithText("50 States");
        panel->KindEmployer()->SelectRowWithText("None Apply");
        for (TextField* field : {panel->SubContactName(),
                                 panel->SubContactPhone(),
                                 panel->SubContactEmail(),
                                 panel->EmpContactName(),
                                 panel->EmpContactPhone()}) {
            field->setText(QStringLiteral("x"));
        }
        panel->TaxYear()->setText(QStringLiteral("2024"));
        window = frmFile::instance();
        window->setParameterPanels(panel.get(), nullptr);
    }
    void TearDown() override
    {
        delete window.data();
        W2Fixture::TearDown();
    }

    void browse(const QString& path)
    {
        prompt().queueFile(path);
        window->btnFind->Press();
    }
    QStringList progressLines() const
    {
        return window->taMsg->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // What a build left: the file it wrote and the two work tables, for a test that a later failure keeps them.
    struct Built
    {
        QByteArray file;
        QStringList work;
        QStringList out;
    };
    // Chooses path and builds, which must succeed.
    Built buildOnce(const QString& path)
    {
        browse(path);
        window->btnBuild->Press();
        EXPECT_EQ(prompt().takeMessages(), QStringList());
        Built built {FilingFileChecker::readFile(path), queue(), queue(QStringLiteral("FileOut"))};
        EXPECT_FALSE(built.file.isEmpty());
        return built;
    }
    // The window as it opens for the form family, with no parameter panel chosen yet.
    void reopen(const QString& type)
    {
        delete window.data();
        App().gType = type;
        window = frmFile::instance();
    }
    // The saved 1099 parameters and one payee: with the company and preparer, all a 1099 build needs.
    void save1099Parameters()
    {
        db->ExecuteSQL(QStringLiteral("INSERT INTO Params1099 (PayYr, TransTIN, TransCtrlCd, ContactName, "
                                      "ContactPhone, ContactEmail, ReturnType) VALUES ('2024', '123456789', 'A1B2C', "
                                      "'Jo', '555', 'jo@x.example', 'NE')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO Vendor (Name1, TIN, TINType, Box1) VALUES ('Pat Payee', "
                                      "'111223333', 2, 1250.75)"));
    }

    std::unique_ptr<pnlParamW2> panel;
    QPointer<frmFile> window;
};
