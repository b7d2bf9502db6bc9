#pragma once

#include <QDialog>

#include <memory>

class Csv;
class DataView;
class PushButton;
class QCheckBox;
class QLabel;
class QLineEdit;

// The modal window that imports employees (W2) or payees (1099) from a delimited text file: Find loads the file and
// matches its columns to the table's fields, the grid lets the user change the matches, Import inserts the rows.
// At most one is open; closing it deletes it, so the next opening starts fresh.
class frmImport : public QDialog
{
    Q_OBJECT
public:
    explicit frmImport(QWidget* parent = nullptr);
    ~frmImport() override;

    // The open import window, or a new one (deleted when it closes).
    static frmImport* instance();
    // Shows the window modally and returns when it has closed.
    void ShowModal();

    // The file that the last successful Find loaded; null before.
    const Csv* csv() const
    {
        return m_csv.get();
    }

    QLineEdit* txtFile = nullptr;
    PushButton* btnFind = nullptr;
    QLineEdit* txtSeperator = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* chkHeader = nullptr;
    QLabel* Label3 = nullptr;
    PushButton* btnImport = nullptr;
    DataView* dvMatch = nullptr;
    PushButton* btnClose = nullptr;
    QLabel* lblMsg = nullptr;
    QCheckBox* chkRemove = nullptr;

    void Event_Opening();
    void dvMatch_Opening();
    void btnFind_Pressed();
    void btnImport_Pressed();
    void btnClose_Pressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void setStatus(const QString& text);

    std::unique_ptr<Csv> m_csv;
};
